// Every test runs in a game run of its own and leaves an empty world behind,
// whatever its fixture does: the whole test program can then run as one
// process, in any order, as well as one test per process. The engine knows
// the game's content folders from the start, as in the app.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "game/core/GameRun.h"
#include "game/startup/GameIdentity.h"

namespace {
class RunPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { run_ = std::make_unique<GameRun>(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // The world goes first, while the test's run is still current: what dies
    // with it forgets itself there.
    engine::Engine::reset();
    run_.reset();
  }
  std::unique_ptr<GameRun> run_;
};
[[maybe_unused]] const bool kRunPerTest = [] {
  GameIdentity::Use();  // the game's content folders, as the app names them
  ::testing::UnitTest::GetInstance()->listeners().Append(new RunPerTest);
  return true;
}();
}  // namespace
