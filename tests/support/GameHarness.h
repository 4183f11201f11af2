#pragma once
// Boots the engine headless on simulated time with a fresh data folder,
// preference store and configuration, a run of its own (GameRun: every
// manager and piece of run state starts fresh and dies with the test) and the
// desktop SDK behind the SDK bridge. Flow tests derive from it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "support/ScratchDir.h"

namespace engine {
class PrefStore;
class Config;
}  // namespace engine
class GameRun;
namespace sandbox {
class DesktopSdk;
}

namespace testsupport {

class GameHarness : public ::testing::Test {
 protected:
  GameHarness();
  ~GameHarness() override;
  void SetUp() override;
  void TearDown() override;

  void frame() { engine::Engine::frame(); }
  void advance(double seconds) { engine::Engine::advance(seconds); }
  engine::Node* find(std::string_view path) { return engine::World::find(path); }

  engine::PrefStore& prefs() { return *prefs_; }
  // The desktop SDK behind the game's SDK bridge: its call record, events,
  // switches and cash service.
  sandbox::DesktopSdk& sdk() { return *sdk_; }
  const std::filesystem::path& dataDir() const { return dir_.path(); }
  // Reopens the store from its file, as a new run of the game would;
  // whileClosed runs between (another program taking the file, say).
  void reopenPrefs(const std::function<void()>& whileClosed = {});
  // Ends the run as the app's exit would (every node and manager goes) and
  // starts the next one with the same data folder and desktop SDK.
  void restartRun();
  GameRun& run() { return *run_; }
  // Loads scene `index` from its file with every game component type known,
  // and runs one frame; answers whether it loaded.
  bool loadScene(int index);

 private:
  void installSdk();

  ScratchDir dir_;
  std::unique_ptr<GameRun> run_;
  std::unique_ptr<engine::PrefStore> prefs_;
  std::unique_ptr<engine::Config> config_;
  std::shared_ptr<sandbox::DesktopSdk> sdk_;
};

}  // namespace testsupport
