#include "app/GameSetup.h"

#include <string>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/res/SceneFiles.h"
#include "engine/ui/UiComponents.h"

namespace {
// Until the loading sequence exists the game opens straight on the game scene.
constexpr int kGameScene = 1;
}  // namespace

void setUpGame(const Options& options) {
  engine::ui::registerUiComponents();
  engine::SceneFiles::install();
}

bool openFirstScene(const Options& options) {
  int index = kGameScene;
  if (!options.scene.empty()) {
    auto named = engine::SceneFiles::indexOf(options.scene);
    if (!named) {
      engine::log::error("no scene named " + options.scene);
      return false;
    }
    index = *named;
  }
  if (!engine::SceneFiles::fileOf(index)) {
    engine::log::warning("scene " + std::to_string(index) + " is not there yet; running an empty world");
    return true;
  }
  return engine::SceneManager::loadSceneNow(index);
}

void tearDownGame() {}
