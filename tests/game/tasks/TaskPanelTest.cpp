// The task page: the running pair, locked rows, the claim button and the red
// dots, finishing in both orders, the end of the queue, the condition strip
// and the task states across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/core/ResourcesLoad.h"
#include "game/core/UserData.h"
#include "game/screens/UiManager.h"
#include "game/startup/GameComponents.h"
#include "game/startup/GameContral.h"
#include "game/tasks/Task.h"
#include "game/tasks/TaskDataJson.h"
#include "game/tasks/TaskPanel.h"
#include "game/screens/RewardFixture.h"
#include "support/LogCapture.h"

namespace {

TaskData task(int id, const char* type, int target, int reward = 1, LockStatu state = LockStatu::Locked) {
  return TaskData{id, target, std::string("task ") + std::to_string(id), type, reward, state};
}

// The start of the game's queue: two running tasks, the rest locked.
std::vector<TaskData> queue() {
  return {task(1, "Pass", 3, 1, LockStatu::unLock), task(2, "Video", 2, 1, LockStatu::unLock),
          task(3, "ConPass", 5, 2), task(4, "AllPass", 10, 2), task(5, "Video", 3, 2)};
}

std::vector<int> ids(const AllTaskData& all) {
  std::vector<int> out;
  for (const auto& t : all.taskDatas) out.push_back(t.id);
  return out;
}

}  // namespace

class TaskPanelTest : public testsupport::RewardFixture {
 protected:
  // A fresh install with the game's start of the queue, as the loading screen stores it.
  void beforeScene() override { install(queue()); }
  void install(std::vector<TaskData> tasks) { GameContral::This()->SaveTaskDatas(std::move(tasks)); }

  // The task page shown (the game scene is loaded already, or again in a fresh run).
  TaskPanel* openPanel() {
    if (!find("Canvas/TaskPanel")) {
      EXPECT_TRUE(loadScene(1));
    }
    engine::Node* page = find("Canvas/TaskPanel");
    EXPECT_TRUE(page);
    if (!page) return nullptr;
    page->setActive(true);
    frame();
    return page->getComponent<TaskPanel>();
  }
  // Another queue: a fresh run on the same data folder, then the game scene.
  TaskPanel* openPanelWith(std::vector<TaskData> tasks) {
    restartRun();
    install(std::move(tasks));
    return openPanel();
  }

  // A level settled / a video watched, as the screen manager counts them.
  void passLevels(TaskPanel*, int n) {
    for (TaskType type : {TaskType::Pass, TaskType::AllPass, TaskType::ConPass}) ui()->AddTaskDataTimes(type, n);
  }
  void watchVideos(TaskPanel*, int n) {
    for (TaskType type : {TaskType::Video, TaskType::AllVideo}) ui()->AddTaskDataTimes(type, n);
  }

  static std::string progressText(Task* row) { return row->ProgressText->text(); }
  static bool claimable(Task* row) { return row->statu == LockStatu::Finish && row->button->interactable(); }
  // The bottom bar's two red dots, which the list sets.
  bool dotsShown(TaskPanel* panel) {
    const bool dots = bar()->Point1->activeSelf() && bar()->Point2->activeSelf();
    EXPECT_EQ(dots, panel->pointActive());
    return dots;
  }
  void press(Task* row) {
    row->button->click();
    frame();
  }
  // The claim as the player makes it: the task red packet opens, its plain
  // receive shows after 3 s, and the reward dialog's button pays.
  void claim(Task* row) {
    press(row);
    ASSERT_TRUE(shown(hb())) << "the task red packet opens";
    EXPECT_TRUE(hb()->isTask());
    advance(HbPanel::kReceiveDelay + 0.1);
    hb()->ReceiveBtn->click();
    advance(0.9);
    EXPECT_FALSE(takeReward().empty());
    frame();
  }
};

TEST_F(TaskPanelTest, AFreshInstallRunsTheFirstTwoTasksAndLocksTheRest) {
  TaskPanel* panel = openPanel();
  ASSERT_TRUE(panel);
  const AllTaskData& all = UserData::AllTaskDatas;
  EXPECT_EQ(all.DoingTask, (std::map<int, bool>{{1, true}, {2, false}}));
  for (int id : {1, 2, 3, 4, 5}) ASSERT_TRUE(panel->rowOf(id)) << id;
  EXPECT_EQ(panel->rowOf(1)->Title->text(), "task 1");
  EXPECT_EQ(panel->rowOf(1)->HbNum->text(), "1元");
  EXPECT_EQ(progressText(panel->rowOf(1)), "0/3");
  EXPECT_TRUE(panel->rowOf(1)->button->interactable());
  for (int id : {4, 5}) {
    EXPECT_EQ(panel->rowOf(id)->statu, LockStatu::Locked);
    EXPECT_FALSE(panel->rowOf(id)->button->interactable());
  }
  EXPECT_FALSE(dotsShown(panel));

  // Rows follow the queue from top to bottom.
  EXPECT_LT(engine::ui::screenRect(*panel->rowOf(1)->node()).y, engine::ui::screenRect(*panel->rowOf(2)->node()).y);

  // Three settled levels: task 1 can be claimed and the red dots show.
  passLevels(panel, 2);
  EXPECT_FALSE(claimable(panel->rowOf(1)));
  EXPECT_FALSE(dotsShown(panel));
  passLevels(panel, 1);
  EXPECT_TRUE(claimable(panel->rowOf(1)));
  EXPECT_EQ(progressText(panel->rowOf(1)), "3/3");
  EXPECT_EQ(panel->rowOf(1)->Progress->value(), 3);
  EXPECT_EQ(all.taskDatas[0].state, LockStatu::Finish);
  EXPECT_TRUE(dotsShown(panel));
  EXPECT_EQ(panel->rowOf(1)->button->node()->getComponent<engine::ui::Image>()->sprite, panel->FinishedSprite);
}

TEST_F(TaskPanelTest, ARunningTaskBelowItsTargetTellsThePlayerItIsNotDone) {
  TaskPanel* panel = openPanel();
  passLevels(panel, 1);
  const int before = UserData::redTicket;
  press(panel->rowOf(1));
  ASSERT_TRUE(GameContral::This()->TipInfos);
  EXPECT_EQ(engine::ui::textOf(*GameContral::This()->TipInfos).value_or(""), Task::kNotDoneTip);
  EXPECT_EQ(UserData::redTicket, before);
  EXPECT_TRUE(panel->rowOf(1));
}

TEST_F(TaskPanelTest, ClaimingTheFirstWhileTheSecondRunsStartsTheNextTask) {
  TaskPanel* panel = openPanel();
  passLevels(panel, 3);
  watchVideos(panel, 1);
  const int before = UserData::redTicket;
  claim(panel->rowOf(1));

  const AllTaskData& all = UserData::AllTaskDatas;
  EXPECT_EQ(ids(all), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(all.DoingTask, (std::map<int, bool>{{2, true}, {3, false}}));
  EXPECT_EQ(all.taskDatas[1].state, LockStatu::unLock);
  EXPECT_FALSE(panel->rowOf(1));
  EXPECT_TRUE(panel->rowOf(3)->button->interactable());
  EXPECT_EQ(UserData::Task_Pass, 0);     // the claimed task's own counter restarts
  EXPECT_EQ(UserData::Task_ConPass, 0);  // and the started task's
  EXPECT_EQ(progressText(panel->rowOf(3)), "0/5");
  EXPECT_EQ(UserData::Task_Video, 1);  // the second keeps its progress
  EXPECT_EQ(progressText(panel->rowOf(2)), "1/2");
  EXPECT_FALSE(dotsShown(panel));
  EXPECT_EQ(UserData::redTicket, before + 10000);  // the task reward, 1 yuan
  // The changed queue is stored.
  auto stored = AllTaskDataFromJson(prefs().getString(PrefKeys::TaskDatas));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, all);
}

TEST_F(TaskPanelTest, ClaimingTheSecondFirstStartsNothingUntilTheFirstIsClaimed) {
  TaskPanel* panel = openPanel();
  passLevels(panel, 4);  // also 4 of the ConPass task's 5, which must restart when it starts
  watchVideos(panel, 2);
  ASSERT_TRUE(claimable(panel->rowOf(2)));
  testsupport::LogCapture log;
  claim(panel->rowOf(2));
  EXPECT_TRUE(log.has("不能解锁", engine::log::Level::Error));
  const AllTaskData& all = UserData::AllTaskDatas;
  EXPECT_EQ(ids(all), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(all.DoingTask, (std::map<int, bool>{{1, true}}));
  EXPECT_FALSE(panel->rowOf(3)->button->interactable());
  EXPECT_TRUE(claimable(panel->rowOf(1)));  // 4 of 3 levels

  claim(panel->rowOf(1));
  EXPECT_EQ(ids(all), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(all.DoingTask, (std::map<int, bool>{{3, true}, {4, false}}));
  EXPECT_EQ(all.taskDatas[0].state, LockStatu::unLock);
  EXPECT_EQ(all.taskDatas[1].state, LockStatu::unLock);
  EXPECT_EQ(UserData::Task_ConPass, 0);
  EXPECT_EQ(progressText(panel->rowOf(3)), "0/5");
  EXPECT_EQ(progressText(panel->rowOf(4)), "4/10");  // the all-time count is kept
  EXPECT_FALSE(dotsShown(panel));
}

TEST_F(TaskPanelTest, ALockedAllPassTaskShowsTheAllTimeCountAndKeepsItWhenItStarts) {
  UserData::Task_AllPass = 7;
  TaskPanel* panel = openPanel();
  Task* row = panel->rowOf(4);
  EXPECT_EQ(row->statu, LockStatu::Locked);
  EXPECT_EQ(progressText(row), "7/10");
  EXPECT_EQ(row->Progress->value(), 7);
  EXPECT_EQ(progressText(panel->rowOf(5)), "0/3");  // other locked kinds show nothing yet

  passLevels(panel, 3);  // 10 all time, task 1 done
  claim(panel->rowOf(1));
  watchVideos(panel, 2);
  claim(panel->rowOf(2));  // 3 is first now, 4 starts
  EXPECT_EQ(UserData::AllTaskDatas.DoingTask, (std::map<int, bool>{{3, true}, {4, false}}));
  EXPECT_EQ(UserData::Task_AllPass, 10);
  EXPECT_TRUE(claimable(panel->rowOf(4)));  // started with its count reached
}

TEST_F(TaskPanelTest, FinishingATaskThatDoesNotRunLeavesItInPlace) {
  TaskPanel* panel = openPanel();
  testsupport::LogCapture log;
  panel->rowOf(4)->FinishTask();
  frame();
  EXPECT_TRUE(log.has("完成任务逻辑出错", engine::log::Level::Error));
  EXPECT_EQ(ids(UserData::AllTaskDatas), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(panel->rowOf(4));
}

// The last tasks of the queue: only the tasks that exist start, and the
// panel ends with no rows and no dots.
TEST_F(TaskPanelTest, TheQueueRunsDownToEmptyInEitherOrder) {
  struct Case {
    const char* name;
    std::vector<int> claims;                   // in this order
    std::vector<std::map<int, bool>> running;  // after each claim
  };
  const Case cases[] = {
      {"firsts", {1, 2, 3}, {{{2, true}, {3, false}}, {{3, true}}, {}}},
      {"second first", {2, 1, 3}, {{{1, true}}, {{3, true}}, {}}},
      {"second first at the end", {1, 3, 2}, {{{2, true}, {3, false}}, {{2, true}}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskPanel* panel = openPanelWith(
        {task(1, "Pass", 1, 1, LockStatu::unLock), task(2, "Video", 1, 1, LockStatu::unLock), task(3, "Pass", 1)});
    ASSERT_TRUE(panel);
    for (std::size_t i = 0; i < c.claims.size(); ++i) {
      passLevels(panel, 1);
      watchVideos(panel, 1);
      Task* row = panel->rowOf(c.claims[i]);
      ASSERT_TRUE(row) << c.claims[i];
      ASSERT_TRUE(claimable(row)) << c.claims[i];
      claim(row);
      EXPECT_EQ(UserData::AllTaskDatas.DoingTask, c.running[i]) << "after claiming " << c.claims[i];
      for (const auto& [id, first] : c.running[i]) EXPECT_TRUE(panel->rowOf(id)) << id;
    }
    EXPECT_TRUE(UserData::AllTaskDatas.taskDatas.empty());
    EXPECT_FALSE(panel->rowOf(1) || panel->rowOf(2) || panel->rowOf(3));
    EXPECT_FALSE(dotsShown(panel));
    panel->UpdateItem();  // an empty queue still draws
  }
}

TEST_F(TaskPanelTest, AQueueOfOneRunsItAlone) {
  TaskPanel* panel = openPanelWith({task(7, "Video", 1, 3, LockStatu::unLock)});
  ASSERT_TRUE(panel);
  EXPECT_EQ(UserData::AllTaskDatas.DoingTask, (std::map<int, bool>{{7, true}}));
  watchVideos(panel, 1);
  claim(panel->rowOf(7));
  EXPECT_TRUE(UserData::AllTaskDatas.taskDatas.empty());
  EXPECT_TRUE(UserData::AllTaskDatas.DoingTask.empty());
}

TEST_F(TaskPanelTest, TheConditionStripCountsTheLevelsToTheNextChanceOnABarOfTwenty) {
  UserData::ConditionTxMaxNum = 10;
  UserData::ConditionTxNum = 4;
  TaskPanel* panel = openPanel();
  EXPECT_EQ(panel->Title->text(), "距离下次提现机会，还差<color=#FB7534>6</color>关");
  EXPECT_EQ(panel->progress->maxValue(), 20);
  EXPECT_EQ(panel->progress->value(), 4);
  panel->progressBtn->click();
  frame();
  EXPECT_EQ(engine::ui::textOf(*GameContral::This()->TipInfos).value_or(""), "还差6关即可提现");
}

TEST_F(TaskPanelTest, TaskStatesSurviveARestart) {
  TaskPanel* panel = openPanel();
  passLevels(panel, 3);
  claim(panel->rowOf(1));  // 2 and 3 run
  watchVideos(panel, 2);   // 2 can be claimed
  GameContral::This()->SaveGame();

  restartRun();
  RegisterGameComponents();
  ResourcesLoad::LoadResources();
  const AllTaskData& all = UserData::AllTaskDatas;
  EXPECT_EQ(ids(all), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(all.DoingTask, (std::map<int, bool>{{2, true}, {3, false}}));
  EXPECT_EQ(all.taskDatas[0].state, LockStatu::Finish);
  ASSERT_TRUE(loadScene(1));
  EXPECT_TRUE(bar()->Point1->activeSelf()) << "the dots tell of the claimable task before the page is opened";
  panel = openPanel();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->rowOf(1));
  EXPECT_TRUE(claimable(panel->rowOf(2)));
  EXPECT_TRUE(dotsShown(panel));
  EXPECT_EQ(progressText(panel->rowOf(3)), "0/5");
  EXPECT_EQ(progressText(panel->rowOf(4)), "3/10");
}
