#include "app/GameSetup.h"

#include <string>

#include "app/Options.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/res/SceneFiles.h"
#include "game/core/GameRun.h"
#include "game/core/NetTime.h"
#include "game/startup/GameComponents.h"
#include "sandbox/services/LoopbackHttp.h"
#include "sandbox/services/TimeEndpoints.h"

namespace {
// Until the loading sequence exists the game opens straight on the game scene.
constexpr int kGameScene = 1;

// The maker's services played on loopback when the configuration names none;
// the run holds them, so they stop when it ends.
struct LocalServices {
  sandbox::LoopbackHttp http;
};

void startClock() {
  const engine::Config* config = engine::Config::current();
  if (!config || !config->has(NetTime::ConfigKeyUrls)) {
    sandbox::LoopbackHttp& local = GameRun::current().get<LocalServices>().http;
    sandbox::addTimeEndpoints(local);
    if (local.start()) {
      NetTime::SetDateUrls(sandbox::timeEndpointUrls(local));
      engine::log::info("time endpoints served on loopback port " + std::to_string(local.port()));
    }
  }
  // Until the loading sequence asks for it, the clock is fetched at start-up.
  NetTime::This()->GetDateTimeFromNet();
}
}  // namespace

void setUpGame(const Options& options) {
  RegisterGameComponents();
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

void tearDownGame() { GameRun::current().drop<LocalServices>(); }
