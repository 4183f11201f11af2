#include "app/GameSetup.h"

#include <string>

#include "app/Options.h"
#include "app/PuzzleStart.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/res/SceneFiles.h"
#include "game/core/NetTime.h"
#include "game/startup/GameComponents.h"
#include "sandbox/services/LoopbackHttp.h"
#include "sandbox/services/TimeEndpoints.h"

namespace {
// Until the loading sequence exists the game opens straight on the game scene.
constexpr int kGameScene = 1;

// The maker's services played on loopback when the configuration names none.
sandbox::LoopbackHttp* localServices = nullptr;

void startClock() {
  const engine::Config* config = engine::Config::current();
  if (!config || !config->has(NetTime::ConfigKeyUrls)) {
    localServices = new sandbox::LoopbackHttp();
    sandbox::addTimeEndpoints(*localServices);
    if (localServices->start()) {
      NetTime::SetDateUrls(sandbox::timeEndpointUrls(*localServices));
      engine::log::info("time endpoints served on loopback port " + std::to_string(localServices->port()));
    }
  }
  // Until the loading sequence asks for it, the clock is fetched at start-up.
  NetTime::This()->GetDateTimeFromNet();
}
}  // namespace

void setUpGame(const Options& options) {
  RegisterGameComponents();
  startPuzzle();
  engine::SceneFiles::install();
  startClock();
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

void tearDownGame() {
  delete localServices;
  localServices = nullptr;
}
