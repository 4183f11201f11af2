#include "game/core/GameRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/core/SceneSingleton.h"
#include "game/core/Singleton.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/puzzle/LevelManager.h"
#include "game/sdk/MD.h"
#include "game/sdk/MdRecorder.h"
#include "game/sdk/ad/AD.h"
#include "game/sdk/ad/ADManager.h"
#include "game/sdk/extend/Sound.h"

namespace {

struct PlainCounter : Singleton<PlainCounter> {
  int n = 0;
};
struct HeldManager : SceneSingleton<HeldManager> {};

// Records the order in which a run's objects die.
std::vector<std::string> deaths;
struct First {
  ~First() { deaths.push_back("first"); }
};
struct Second {
  ~Second() {
    deaths.push_back("second");
    // Asking the dying run for itself finds nothing; asking for another
    // object still finds it.
    GameRun& run = GameRun::current();
    if (!run.find<Second>() && run.find<First>()) deaths.push_back("second saw first alive");
  }
};

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    host = engine::Node::create("Host");
  }
  void TearDown() override { engine::Engine::reset(); }
  engine::Node* host = nullptr;
};

TEST_F(GameRunTest, ANewRunStartsWithNoneOfThePreviousRunsState) {
  engine::NodeRef managerNode;
  {
    GameRun run;
    PlainCounter::This()->n = 7;
    LevelManager::Instance()->m_GameState = LevelManager::GameState::Victory;
    Timer::StartSchedule(host, 1.f, [] {}, "loop", true);
    MD::AddMd("level_enter");
    UserData::LXSuccessTimes = 12;
    AD::isSkipVideo = true;
    Zt::Extend::Sound::SoundMute("gold_mfzs");  // ends while an ad holds the game's audio
    ASSERT_NE(Zt::ADManager::Instance(), nullptr);
    engine::Engine::shutdown();  // the manager objects go: their Instance answers null now
    EXPECT_EQ(Zt::ADManager::Instance(), nullptr);
    host = engine::Node::create("Host");
    managerNode = HeldManager::This()->node();
  }
  // The run's end destroyed the scene singleton's object it still held.
  EXPECT_FALSE(managerNode);

  GameRun next;
  EXPECT_EQ(PlainCounter::This()->n, 0);
  EXPECT_EQ(HeldManager::Registered(), nullptr);
  EXPECT_EQ(LevelManager::Instance()->m_GameState, LevelManager::GameState::Init);
  EXPECT_TRUE(Timer::CanStopTaskDic().empty());
  EXPECT_TRUE(MdRecorder::events().empty());
  EXPECT_EQ(UserData::LXSuccessTimes, 0);
  EXPECT_FALSE(AD::isSkipVideo);
  EXPECT_FALSE(engine::audio::globalPause());
  EXPECT_NE(Zt::ADManager::Instance(), nullptr);  // the "quitting" flag was the last run's
}

TEST_F(GameRunTest, ObjectsDieNewestFirstAndADyingOneFindsItselfGone) {
  deaths.clear();
  {
    GameRun run;
    run.get<First>();
    run.get<Second>();
  }
  EXPECT_EQ(deaths, (std::vector<std::string>{"second", "second saw first alive", "first"}));
}

TEST_F(GameRunTest, TheRunBeforeComesBackWhenANestedOneEnds) {
  GameRun outer;
  PlainCounter::This()->n = 3;
  {
    GameRun inner;
    EXPECT_EQ(&GameRun::current(), &inner);
    EXPECT_EQ(PlainCounter::This()->n, 0);
  }
  EXPECT_EQ(&GameRun::current(), &outer);
  EXPECT_EQ(PlainCounter::This()->n, 3);
  outer.reset();
  EXPECT_EQ(PlainCounter::This()->n, 0);
}

}  // namespace
