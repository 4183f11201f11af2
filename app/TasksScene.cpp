/*
 * Loads scene 1, finds its task page and loads the resources before activating the page, so that
 * whatever runs on activation sees them. A scene or page that is missing gives false.
 */
#include "app/TasksScene.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/core/ResourcesLoad.h"

bool openTasksScene() {
  if (!engine::SceneManager::loadSceneNow(1)) return false;
  engine::Node* page = engine::World::find("Canvas/TaskPanel");
  if (!page) {
    engine::log::error("tasks scene: the game scene has no Canvas/TaskPanel");
    return false;
  }
  ResourcesLoad::LoadResources();  // the task table or the stored tasks
  page->setActive(true);
  return true;
}
