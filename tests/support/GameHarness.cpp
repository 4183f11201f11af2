/*
 * Builds the surroundings of a flow test and takes them down again. The harness owns the store and
 * the configuration, and also publishes them as process-wide raw pointers, so each is created
 * before it is made current and unset before it is destroyed. Restarting the run and reopening the
 * store redo one part of this in the middle of a test and leave the rest standing.
 */
#include "support/GameHarness.h"

#include "engine/core/Config.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/res/SceneFiles.h"
#include "game/startup/GameComponents.h"
#include "engine/store/PrefStore.h"
#include "game/core/GameRun.h"
#include "game/core/StoreMerge.h"
#include "game/sdk/SdkSetup.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "sandbox/desktop/DesktopSdkStart.h"

namespace testsupport {

GameHarness::GameHarness() = default;
GameHarness::~GameHarness() = default;

void GameHarness::SetUp() {
  run_ = std::make_unique<GameRun>();
  engine::Engine::reset();
  engine::Engine::setSimulated(true);
  engine::DeviceClock::reset();
  engine::paths::setDataDir(dir_.path().string());
  prefs_ = std::make_unique<engine::PrefStore>((dir_.path() / "prefs.db").string(), StoreMerge::Rule());
  engine::PrefStore::setCurrent(prefs_.get());
  config_ = std::make_unique<engine::Config>(engine::Config::load((dir_.path() / "config.json").string()));
  engine::Config::setCurrent(config_.get());
  // Needs config_ already loaded, since the SDK is started with that pointer.
  sdk_ = sandbox::startDesktopSdk(config_.get(), dir_.path().string(), false);
  installSdk();
}

void GameHarness::installSdk() { Zt::SdkSetup::Install(sdk_, config_.get()); }

void GameHarness::TearDown() {
  engine::Engine::shutdown();
  // Nodes are destroyed while run_ still exists; the run itself goes on the next line.
  engine::Engine::reset();
  run_.reset();
  sdk_.reset();
  engine::PrefStore::setCurrent(nullptr);
  engine::Config::setCurrent(nullptr);
  prefs_.reset();
  config_.reset();
  engine::DeviceClock::reset();
}

void GameHarness::restartRun() {
  engine::Engine::shutdown();
  engine::Engine::reset();
  // This resets the GameRun in place, not the unique_ptr, so references taken from run() stay
  // valid.
  run_->reset();
  installSdk();
}

void GameHarness::reopenPrefs(const std::function<void()>& whileClosed) {
  // Unset first, so that whileClosed finds no current store instead of a dangling one. References
  // taken earlier from prefs() die here.
  engine::PrefStore::setCurrent(nullptr);
  prefs_.reset();
  if (whileClosed) whileClosed();
  prefs_ = std::make_unique<engine::PrefStore>((dir_.path() / "prefs.db").string(), StoreMerge::Rule());
  engine::PrefStore::setCurrent(prefs_.get());
}

}  // namespace testsupport

namespace testsupport {

bool GameHarness::loadScene(int index) {
  RegisterGameComponents();
  engine::SceneFiles::install();
  if (!engine::SceneManager::loadSceneNow(index)) return false;
  frame();
  return true;
}

}  // namespace testsupport
