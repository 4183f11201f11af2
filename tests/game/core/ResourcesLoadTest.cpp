/*
 * Runs the start-up load against a preference store in a scratch directory and checks what ends up
 * in UserData and what is written back. The task table comes from the store when a sound one is
 * there and otherwise from the asset, which is then stored; the local tiers come from the asset
 * each time. restart() plays a new launch by resetting the in-memory fields while the store
 * persists, so a test can plant stored text and load again.
 */
#include "game/core/ResourcesLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "game/core/UserData.h"
#include "game/startup/GameContral.h"
#include "game/tasks/TaskDataJson.h"
#include "support/ScratchDir.h"

class ResourcesLoadTest : public ::testing::Test {
 protected:
  // Declared before store, whose file lies in it: members are built in this order and destroyed in
  // reverse, so the store goes before its directory.
  testsupport::ScratchDir dir;
  engine::PrefStore store{dir.file("prefs.db")};
  std::vector<std::pair<engine::log::Level, std::string>> lines;
  int hook = 0;

  void SetUp() override {
    engine::Engine::reset();
    engine::PrefStore::setCurrent(&store);
    UserData::ResetRunFields();
    hook = engine::log::addHook([this](engine::log::Level l, const std::string& m) { lines.emplace_back(l, m); });
  }
  void TearDown() override {
    engine::log::removeHook(hook);
    engine::PrefStore::setCurrent(nullptr);
    engine::Engine::reset();
  }
  // A new run: the run-only fields start again, the store stays.
  void restart() {
    UserData::ResetRunFields();
    // Cleared just before the load, so the log checks see only the lines of the latest start.
    lines.clear();
    ResourcesLoad::LoadResources();
  }
  bool loggedError(const std::string& text) const {
    for (const auto& [level, m] : lines)
      if (level == engine::log::Level::Error && m == text) return true;
    // Compares the whole message, which keeps the bare "本地加载" apart from the line that continues
    // with a colon and the JSON. The variant below matches a part, for messages with further text.
    return false;
  }
  bool loggedErrorContaining(const std::string& part) const {
    for (const auto& [level, m] : lines)
      if (level == engine::log::Level::Error && m.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ResourcesLoadTest, AFreshInstallTakesTheTaskTableFromTheAssetAndTheNextStartReadsItBack) {
  restart();
  const auto& tasks = UserData::AllTaskDatas.taskDatas;
  ASSERT_GE(tasks.size(), 30u);
  EXPECT_EQ(tasks[0].state, LockStatu::unLock);
  EXPECT_EQ(tasks[1].state, LockStatu::unLock);
  EXPECT_EQ(tasks[2].state, LockStatu::Locked);
  EXPECT_FALSE(loggedError("本地加载"));
  ASSERT_TRUE(store.hasKey("TaskDatas"));
  // The parser returns an optional, and an empty one equals no table, so text that fails to parse
  // fails here too.
  EXPECT_EQ(AllTaskDataFromJson(store.getString("TaskDatas")), UserData::AllTaskDatas);

  // The player finished task 1 before the next start.
  AllTaskData saved = UserData::AllTaskDatas;
  // The saved table now differs from the asset in its first task and in DoingTask, so equality
  // after the restart proves that the store was read.
  saved.taskDatas.erase(saved.taskDatas.begin());
  saved.DoingTask = {{2, true}, {3, false}};
  store.setString("TaskDatas", AllTaskDataToJson(saved));
  restart();
  EXPECT_EQ(UserData::AllTaskDatas, saved);
  EXPECT_TRUE(loggedError("本地加载"));
  EXPECT_TRUE(loggedError("本地加载:" + AllTaskDataToJson(saved)));
}

TEST_F(ResourcesLoadTest, LocalTiersComeFromTheAssetOnEveryStart) {
  restart();
  const auto fromAsset = UserData::TXConfigsInfos.LocalAmountLists;
  ASSERT_FALSE(fromAsset.empty());
  // An invented tier is planted in memory and the load runs without a reset, so the load itself
  // must replace the list rather than add to it.
  UserData::TXConfigsInfos.LocalAmountLists = {LocalAmountList{9, "server", "999", "Money", 3}};
  ResourcesLoad::LoadResources();
  EXPECT_EQ(UserData::TXConfigsInfos.LocalAmountLists, fromAsset);
}

TEST_F(ResourcesLoadTest, WheelAmountsAreReadWhenStored) {
  restart();
  EXPECT_TRUE(UserData::turntableAmountList.TurntableAmounts.empty());
  TurntableAmountList won;
  won.TurntableAmounts = {{"200", "2026-12-18 10:00:00"}};
  store.setString("TurntableAmountList", won.ToJson());
  restart();
  EXPECT_EQ(UserData::turntableAmountList, won);
}

TEST_F(ResourcesLoadTest, DamagedStoredTasksAreKeptAsideAndTheTableStartsAgain) {
  // JSON cut off in the middle, which cannot parse. The raw text moves to the ".damaged" key and
  // the asset's table takes its place.
  store.setString("TaskDatas", "{\"taskDatas\":[{\"id\":1,");
  restart();
  EXPECT_TRUE(loggedErrorContaining("kept under TaskDatas.damaged"));
  EXPECT_EQ(store.getString("TaskDatas.damaged"), "{\"taskDatas\":[{\"id\":1,");
  ASSERT_GE(UserData::AllTaskDatas.taskDatas.size(), 30u);
  EXPECT_TRUE(UserData::AllTaskDatas.DoingTask.empty());
  EXPECT_TRUE(AllTaskDataFromJson(store.getString("TaskDatas")).has_value()) << "a sound table is stored again";
  restart();  // and the start after that reads it without complaint
  EXPECT_FALSE(loggedErrorContaining("does not parse"));
}

TEST_F(ResourcesLoadTest, DamagedStoredWheelAmountsGiveAnEmptyList) {
  store.setString("TurntableAmountList", "[oops");
  restart();
  EXPECT_TRUE(UserData::turntableAmountList.TurntableAmounts.empty());
  EXPECT_EQ(store.getString("TurntableAmountList.damaged"), "[oops");
  // There is no asset to begin again from, so unlike the tasks the damaged key is removed and
  // nothing is stored in its place.
  EXPECT_FALSE(store.hasKey("TurntableAmountList"));
  EXPECT_GE(UserData::AllTaskDatas.taskDatas.size(), 30u) << "the rest of the load went on";
}

TEST_F(ResourcesLoadTest, SheetsAndNamesAreLoaded) {
  restart();
  EXPECT_EQ(ResourcesLoad::TXNum.size(), 10u);
  EXPECT_EQ(ResourcesLoad::SZNun.size(), 10u);
  EXPECT_EQ(ResourcesLoad::SZNun2.size(), 10u);
  EXPECT_GE(ResourcesLoad::name.size(), 90u);
  EXPECT_EQ(ResourcesLoad::LevelName.size(), 300u);
  ASSERT_TRUE(ResourcesLoad::TaskPrefab);
  EXPECT_EQ(ResourcesLoad::TaskPrefab->name(), "TaskPrefab");
}

TEST_F(ResourcesLoadTest, SavingWithoutAListLogsTheJson) {
  restart();
  // A table fresh from the asset has no tasks in progress, so these entries show that SaveGame
  // writes the state in memory.
  UserData::AllTaskDatas.DoingTask = {{1, true}, {2, false}};
  lines.clear();
  GameContral::This()->SaveGame();
  const std::string json = store.getString("TaskDatas");
  EXPECT_EQ(AllTaskDataFromJson(json)->DoingTask, (std::map<int, bool>{{1, true}, {2, false}}));
  bool logged = false;
  // The comparison binds tighter than |=, so one matching line at any level is enough.
  for (const auto& [level, m] : lines) logged |= m == "TaskDatas:" + json;
  EXPECT_TRUE(logged);
}
