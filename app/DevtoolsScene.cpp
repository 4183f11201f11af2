#include "app/DevtoolsScene.h"

#include "engine/core/SceneManager.h"
#include "game/devtools/DevTools.h"

namespace {
constexpr int kGameScene = 1;
}

bool openDevtoolsScene() {
  // The game scene holds the tools (and the promoted items); they act here
  // whatever the build and its settings.
  DevTools::SetPresent(true);
  return engine::SceneManager::loadSceneNow(kGameScene);
}
