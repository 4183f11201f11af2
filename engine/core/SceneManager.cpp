/*
 * Holds the scene builder, the current index and one load request. A later loadScene() replaces an
 * earlier one.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
SceneManager::Builder builder;
int active = -1;
int pending = -1;
}  // namespace

void SceneManager::setBuilder(Builder b) { builder = std::move(b); }

void SceneManager::loadScene(int index) { pending = index; }

bool SceneManager::loadSceneNow(int index) {
  // Cleared before the builder runs, so a loadScene() called while building stays pending.
  pending = -1;
  World::destroySceneRoots();
  // Set before building, so activeScene() reports this index even when the load fails.
  active = index;
  if (!builder || !builder(index)) {
    log::error("scene " + std::to_string(index) + " could not be loaded");
    return false;
  }
  return true;
}

int SceneManager::activeScene() { return active; }

void SceneManager::processPendingLoad() {
  if (pending < 0) return;
  int index = pending;
  loadSceneNow(index);
}

}  // namespace engine
