// Level progress across runs of the game, on the shared harness.
#include <gtest/gtest.h>

#include "engine/core/Config.h"  // GameHarness holds one by unique_ptr
#include "engine/store/PrefStore.h"
#include "game/core/UserData.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/LevelManager.h"
#include "game/sdk/MdRecorder.h"
#include "support/GameHarness.h"

namespace {

class LevelProgressFlowTest : public testsupport::GameHarness {
 protected:
  // A new run: the run-only state starts over and the board is made again.
  void startRun() {
    restartRun();
    reopenPrefs();
    // The board registers itself with the level manager when it is created.
    engine::Node::create("Game")->addComponent<Game>();
  }
};

TEST_F(LevelProgressFlowTest, WonLevelsPersistAndTheRunCountersStartOver) {
  startRun();
  for (int i = 0; i < 3; ++i) {
    LevelManager::Instance()->onVictory();
    LevelManager::Instance()->Settlement(false);
    UserData::CurGamePassLevelTimes = (UserData::CurGamePassLevelTimes + 1) % 4;
  }
  EXPECT_EQ(UserData::LevelNum, 3);
  EXPECT_EQ(prefs().getInt("LevelNum", -1), 3);
  EXPECT_EQ(UserData::CurGamePassLevelTimes, 3);

  startRun();
  EXPECT_EQ(UserData::LevelNum, 3);
  EXPECT_EQ(UserData::CurGamePassLevelTimes, 0);
  EXPECT_EQ(LevelManager::Instance()->m_GameState, LevelManager::GameState::Play);
  ASSERT_EQ(MdRecorder::events().size(), 2u);  // this run's level_enter and level_success
  EXPECT_EQ(MdRecorder::events()[0].eventId, "level_enter");
}

}  // namespace
