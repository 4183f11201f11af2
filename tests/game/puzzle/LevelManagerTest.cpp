/*
 * Runs the level manager against a board that builds nothing and notes the stage it was asked for.
 * A call such as InitGame, Settlement or RestartLevel goes in, and the tests read back the stored
 * LevelNum, the game state, the requested stages and the recorded events. These live in the
 * current preference store, the manager's single instance and the event recorder, which all
 * outlast a test, so the fixture resets them around each one. The store has to be current before a
 * test touches UserData, and the board is handed over through InitGame before a level can be
 * built.
 */
#include "game/puzzle/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PrefStore.h"
#include "game/core/UserData.h"
#include "game/puzzle/Game.h"
#include "game/sdk/MdRecorder.h"
#include "support/ScratchDir.h"

namespace {

// A board that records which stage each build asked for.
class RecordingGame : public Game {
 public:
  std::vector<std::string> built;
  // The real board registers itself when created; this one waits for the test's InitGame.
  void awake() override {}
  // Looks up the stage at the moment of the call, so an entry also shows which level was current
  // when the manager asked for the build.
  void LoadNewLevel() override { built.push_back(LevelManager::Instance()->DataManager->GetCurLevelData().stage); }
};

using State = LevelManager::GameState;

class LevelManagerTest : public ::testing::Test {
 protected:
  // The order matters: the engine is reset before a node is created in it, and the store is
  // current before UserData and the manager are used. The board comes last and stays unknown to
  // the manager until InitGame.
  void SetUp() override {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    engine::PrefStore::setCurrent(&store);
    UserData::ResetRunFields();
    LevelManager::ResetInstance();
    MdRecorder::clear();
    game = engine::Node::create("Game")->addComponent<RecordingGame>();
  }
  void TearDown() override {
    LevelManager::ResetInstance();
    // The store is a member of this fixture and dies with it, so the global pointer is dropped
    // first.
    engine::PrefStore::setCurrent(nullptr);
    engine::Engine::reset();
  }
  LevelManager* lm() { return LevelManager::Instance(); }
  // The events sent so far as "id level_id slevel_id".
  std::vector<std::string> levelEvents() const {
    std::vector<std::string> out;
    for (auto& e : MdRecorder::events()) {
      std::string line = e.eventId;
      // Attributes are added in the order the event holds them, so the expected strings below
      // depend on that order too.
      for (auto& [k, v] : e.attributes) line += " " + k + "=" + v;
      out.push_back(line);
    }
    return out;
  }

  // Declared before the store because members are destroyed in reverse: the database is closed
  // before its folder goes.
  testsupport::ScratchDir dir;
  engine::PrefStore store{dir.file("prefs.db")};
  RecordingGame* game = nullptr;
};

TEST(LevelDataTest, TableHoldsThe300StagesInOrder) {
  DataManager dm;
  // Keys are unique and sorted, so 300 entries running from 0 to 299 leave no room for a gap.
  ASSERT_EQ(dm.LevelDataDictionary.size(), 300u);
  EXPECT_EQ(dm.LevelDataDictionary.begin()->first, 0);
  EXPECT_EQ(dm.LevelDataDictionary.rbegin()->first, 299);
  EXPECT_EQ(dm.LevelDataDictionary.at(0).stage, "Prefabs/Blocks/stage_0");
  EXPECT_EQ(dm.LevelDataDictionary.at(299).stage, "Prefabs/Blocks/stage_299");
  EXPECT_EQ(dm.LevelDataDictionary.at(137).id, 137);
}

TEST_F(LevelManagerTest, FreshInstallBuildsStageZeroThenReportsEnterAndSuccess) {
  int newLevels = 0;
  // Added before InitGame, which already announces the first level; a listener added later would
  // miss it.
  lm()->add_onActionNewLevel([&] { ++newLevels; });
  lm()->InitGame(game);
  EXPECT_EQ(game->built, std::vector<std::string>{"Prefabs/Blocks/stage_0"});
  EXPECT_EQ(lm()->m_GameState, State::Play);
  EXPECT_EQ(newLevels, 1);
  EXPECT_EQ(levelEvents(), (std::vector<std::string>{"level_enter level_id=0 slevel_id=0",
                                                     "level_success level_id=0 slevel_id=0"}));
}

TEST_F(LevelManagerTest, LevelAttributesFollowTheSpecialLevelCounter) {
  lm()->InitGame(game);
  UserData::LevelNum = 12;
  struct Case {
    int passTimes;
    const char* expected;
  } cases[] = {{3, "level_enter level_id=12 slevel_id=12"}, {1, "level_enter level_id=1 slevel_id=0"}};
  for (auto c : cases) {
    // Drops the events of InitGame and of the case before, so the comparison sees one onNewLevel
    // alone.
    MdRecorder::clear();
    UserData::CurGamePassLevelTimes = c.passTimes;
    lm()->onNewLevel();
    EXPECT_EQ(levelEvents(), std::vector<std::string>{c.expected});
  }
}

TEST_F(LevelManagerTest, SettlementReportsTheWonLevelAndAdvances) {
  lm()->InitGame(game);
  // The special flag decides slevel_id: the won level when true, 0 when false. The next level is
  // the same either way. 298 is the last level that simply moves up by one, to 299.
  struct Case {
    int level;
    bool special;
    const char* success;
    int next;
  } cases[] = {{7, true, "level_success level_id=7 slevel_id=7", 8},
               {7, false, "level_success level_id=7 slevel_id=0", 8},
               {298, false, "level_success level_id=298 slevel_id=0", 299}};
  for (auto c : cases) {
    SCOPED_TRACE(c.success);
    UserData::LevelNum = c.level;
    MdRecorder::clear();
    game->built.clear();
    lm()->m_GameState = State::Victory;
    lm()->Settlement(c.special);
    EXPECT_EQ(UserData::LevelNum, c.next);
    ASSERT_EQ(levelEvents().size(), 2u);
    // The success event still carries the won level although LevelNum has moved on by now;
    // level_enter for the new level comes second.
    EXPECT_EQ(levelEvents()[0], c.success);
    EXPECT_EQ(MdRecorder::events()[1].eventId, "level_enter");
    EXPECT_EQ(game->built, std::vector<std::string>{"Prefabs/Blocks/stage_" + std::to_string(c.next)});
    EXPECT_EQ(lm()->m_GameState, State::Play);
  }
}

TEST_F(LevelManagerTest, SettlementAfterTheLastStageWrapsToALevelFrom50To199) {
  lm()->InitGame(game);
  bool sawLow = false, sawHigh = false;
  // Settlement overwrites LevelNum, so 299 is set again each round. The low and high checks each
  // cover 50 of the 150 values; with an even draw, 400 rounds that miss one of them are as good as
  // impossible.
  for (int i = 0; i < 400; ++i) {
    UserData::LevelNum = 299;
    lm()->Settlement(false);
    int n = UserData::LevelNum;
    ASSERT_GE(n, 50);
    ASSERT_LE(n, 199);
    sawLow |= n < 100;
    sawHigh |= n >= 150;
  }
  EXPECT_TRUE(sawLow && sawHigh);  // spread over the range, not one value
}

TEST_F(LevelManagerTest, StoredLevelOutsideTheRangeIsRepairedWithALogLine) {
  std::vector<std::string> lines;
  int hook = engine::log::addHook([&](engine::log::Level, const std::string& l) { lines.push_back(l); });
  // One value below the range and two above it, 300 being the first that is too large. A negative
  // level starts over at 0, a large one lands in 50..199.
  for (int stored : {-4, 300, 123456}) {
    lines.clear();
    store.setInt("LevelNum", stored);
    int fixed = DataManager::CurLevelIndex();
    if (stored < 0) EXPECT_EQ(fixed, 0);
    else EXPECT_TRUE(fixed >= 50 && fixed <= 199) << fixed;
    // The repaired level must be written back, not just returned; otherwise the next read would
    // repair it again and could draw another level.
    EXPECT_EQ(store.getInt("LevelNum", -1), fixed);
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 finds a match at the start of the line alone, which makes this a
    // prefix test; the rest of the wording is free.
    EXPECT_EQ(lines[0].rfind("LevelNum " + std::to_string(stored) + " is outside 0..299", 0), 0u) << lines[0];
  }
  // The hook refers to the local list, so it must not outlive this function.
  engine::log::removeHook(hook);

  store.setInt("LevelNum", 999);
  lm()->InitGame(game);
  int level = UserData::LevelNum;
  EXPECT_TRUE(level >= 50 && level <= 199);
  EXPECT_EQ(game->built, std::vector<std::string>{"Prefabs/Blocks/stage_" + std::to_string(level)});
}

TEST_F(LevelManagerTest, RestartDuringVictoryReturnsToPlayWithoutAdvancing) {
  UserData::LevelNum = 5;
  lm()->InitGame(game);
  int victories = 0, rests = 0;
  lm()->add_onActionVictory([&] { ++victories; });
  lm()->add_onActionRestLevel([&] { ++rests; });
  lm()->onVictory();
  EXPECT_EQ(lm()->m_GameState, State::Victory);
  EXPECT_EQ(victories, 1);

  MdRecorder::clear();
  // Both task counters are compared before and after, so a restart cannot count as a passed level.
  int passBefore = UserData::Task_Pass, dailyBefore = UserData::EveryDayTXTaskNum;
  lm()->RestartLevel();
  EXPECT_EQ(lm()->m_GameState, State::Play);
  EXPECT_EQ(UserData::LevelNum, 5);
  EXPECT_EQ(UserData::Task_Pass, passBefore);
  EXPECT_EQ(UserData::EveryDayTXTaskNum, dailyBefore);
  EXPECT_EQ(game->built.back(), "Prefabs/Blocks/stage_5");
  EXPECT_EQ(levelEvents(), std::vector<std::string>{"level_restart level_id=0 slevel_id=0"});

  // One notification is expected over both calls: RestartLevel did not raise this event, the
  // direct call does.
  lm()->onRestLevel();
  EXPECT_EQ(rests, 1);
}

TEST_F(LevelManagerTest, RemovedListenersAreNoLongerCalled) {
  int a = 0, b = 0;
  int idA = lm()->add_onActionNewLevel([&] { ++a; });
  lm()->add_onActionNewLevel([&] { ++b; });
  lm()->InitGame(game);
  lm()->remove_onActionNewLevel(idA);
  lm()->onNewLevel();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST_F(LevelManagerTest, AGoneBoardIsReportedNotCalled) {
  lm()->InitGame(game);
  engine::Node::destroy(game->node());
  // Destroying only marks the node. The flush frees it at once, so the manager is really left with
  // a board that is gone.
  engine::World::flushDestroyed();
  lm()->onNewLevel();  // must not touch the freed board
  EXPECT_EQ(lm()->m_GameState, State::Play);
}

}  // namespace
