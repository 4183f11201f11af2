// The screen manager's counters and the cycles they drive: tasks, the daily
// withdrawal with its rollover, the condition withdrawal with its 10-minute
// countdown, the back-flow reward notices and the special-level banner.
#include "engine/core/DateTime.h"
#include "game/cash/ConditionTxPanel.h"
#include "game/core/DataPrefabs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Debug_ger.h"
#include "game/core/NetTime.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/screens/GamePanel.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/UiManager.h"
#include "game/sdk/MD.h"
#include "game/tasks/TaskPanel.h"

namespace {
// The login stamp, the new deadline and the countdown all read this one clock, so the times
// compared below come from the same source.
engine::DateTime netNow() { return NetTime::This()->GetTimeNow(); }

// The condition-withdrawal view, when the withdrawal panel has one.
ConditionTxPanel* conditionView(MyInfoPanel* panel) { return panel ? panel->ConditionTxPanel_ : nullptr; }
}  // namespace

// The counters are independent: a pass that should count for both Pass and AllPass needs a call
// for each. The task list is refreshed even when the type matches no counter.
void UiManager::AddTaskDataTimes(TaskType taskType, int n) {
  switch (taskType) {
    case TaskType::Pass: UserData::Task_Pass += n; break;
    case TaskType::AllPass: UserData::Task_AllPass += n; break;
    case TaskType::Video: UserData::Task_Video += n; break;
    case TaskType::AllVideo: UserData::Task_AllVideo += n; break;
    case TaskType::ConPass: UserData::Task_ConPass += n; break;
    default: break;
  }
  if (taskPanel) taskPanel->UpdateItem();
}

void UiManager::AddEveryDayTXTask(int n) {
  UserData::EveryDayTXTaskNum += n;
  if (gamePanel) gamePanel->UpdateEveryDayText();
}

// Must run before InitBackFlow, which compares the two login stamps written here. A second run on
// the same day would make both stamps fall on that day and hide the rollover from it.
void UiManager::InitEveryDayTXTask() {
  if (!DataPrefabs::HasKey(PrefKeys::EveryDayTX100)) {
    DataPrefabs::SetBool(PrefKeys::EveryDayTX100, false);
    DataPrefabs::SetBool(PrefKeys::EveryDayTX200, false);
  }
  // The old stamp is moved before the new one overwrites it; the other way round both would be
  // equal and no day would ever count as new.
  UserData::LastLoginTime = UserData::CurLoginTime.get();
  UserData::CurLoginTime = netNow().toText();
  const auto cur = engine::DateTime::parse(UserData::CurLoginTime.get());
  const auto last = engine::DateTime::parse(UserData::LastLoginTime.get());
  if (!last) Debug_ger::LogWarning("UiManager: the last login time is not a date; a new day starts");
  // If either stamp can't be parsed the test fails, and the daily count and both flags are reset
  // as on a new day.
  if (cur && last && Utils::IsOneDay(*cur, *last)) {
    if (gamePanel) gamePanel->UpdateEveryDayText();
    return;
  }
  UserData::EveryDayTXTaskNum = 0;
  if (gamePanel) gamePanel->UpdateEveryDayText();
  DataPrefabs::SetBool(PrefKeys::EveryDayTX100, false);
  DataPrefabs::SetBool(PrefKeys::EveryDayTX200, false);
}

// ---- condition withdrawal

void UiManager::AddConditionTxNum(int n) {
  // Reaching the maximum clears the count and drops any surplus: at 19 of 20, adding 3 gives 22
  // and leaves 0.
  UserData::ConditionTxNum += n;
  if (UserData::ConditionTxNum < UserData::ConditionTxMaxNum) return;
  UserData::ConditionTxNum = 0;
  UserData::ConditionTxMaxNum = 20;
  // The count is already back to 0 here, so a goal filled while a countdown runs is spent without
  // a second one.
  if (DataPrefabs::HasKey(PrefKeys::ConditionTxTime)) return;  // a running chance is not stacked
  const engine::DateTime deadline = netNow().addSeconds(10 * 60);
  DataPrefabs::SetString(PrefKeys::ConditionTxTime, deadline.toText());
  UpdateConditionTxTime(deadline);
  StartConditionCountdown(deadline);
}

// Each tick gets the same fixed deadline, so the time left comes from the clock and not from
// counting ticks. The task name is what lets UpdateConditionTxTime stop the repeat.
void UiManager::StartConditionCountdown(engine::DateTime deadline) {
  Timer::StartSchedule(node(), 1.0f, [this, deadline] { UpdateConditionTxTime(deadline); }, kConditionTxTask, true);
}

void UiManager::UpdateConditionTxTime(engine::DateTime ConditionTxTime) {
  const auto [text, progress] = Utils::Dis_ProTwoTime(netNow(), ConditionTxTime, 10);
  // The text "0" marks the end. Deleting the key lets AddConditionTxNum start a new countdown and
  // tells start() that there is nothing to resume.
  if (text == "0") {
    UserData::ConditionTxTime = "0";
    Timer::StopSchedule(node(), kConditionTxTask);
    DataPrefabs::DeleteKey(PrefKeys::ConditionTxTime);
    if (ConditionTxPanel* view = conditionView(myInfoPanel)) view->CloseTimeTX();
    return;
  }
  UserData::ConditionTxTime = text;
  if (ConditionTxPanel* view = conditionView(myInfoPanel)) view->updateTxTime(text, progress);
}

// ---- back-flow reward

void UiManager::showBackFlowVideoPanel() {
  const int videos = UserData::BackFlowVideoTimes;
  if (videos < 15) return;
  // The first notice, at exactly 15 videos, needs no level gap. The flag lives in memory only, so
  // it is false again in a new run.
  const bool atFifteen = videos == 15 && !isShow_15;
  // Later notices need three levels since the last one: shown at level 10, the next can come from
  // level 13.
  const bool again = (videos > 15 || isShow_15) && UserData::LevelNum - UserData::curShowBackFlowVideoLevel >= 3;
  isCanTestBackFlowVideoPanel = atFifteen || again;
  if (!isCanTestBackFlowVideoPanel) return;
  // The count, level and amount are read when the notice is shown, not when it is queued, so they
  // may have grown during the wait.
  Timer::Schedile_Untils(node(), [this] { return IsCanShowBackFlowVideoPanel(); }, [this] {
    if (UserData::BackFlowVideoTimes == 15) {
      isShow_15 = true;
      MD::AddMd("self_back_analysis", "back_show");
    }
    UserData::curShowBackFlowVideoLevel = UserData::LevelNum;
    PopUpPanel::This()->ShowVideoReward(2, UserData::BackFlowVideoHbNum);
  });
}

void UiManager::InitBackFlow() {
  const auto cur = engine::DateTime::parse(UserData::CurLoginTime.get());
  const auto last = engine::DateTime::parse(UserData::LastLoginTime.get());
  if (cur && last && Utils::IsOneDay(*cur, *last)) return;
  // On a new day a count of 0 to 15 is cleared with its amount; from 16 on both are kept here and
  // the reward is shown instead.
  if (UserData::BackFlowVideoTimes < 16) {
    UserData::BackFlowVideoTimes = 0;
    UserData::BackFlowVideoHbNum = 0.0f;
    return;
  }
  PopUpPanel::This()->ShowVideoReward(3, UserData::LimitBackFlowVideoHbNum());
}

// ---- special level

void UiManager::ShowFourBanner() {
  if (UserData::CurGamePassLevelTimes == 3 && !isShowbanner) {
    if (gamePanel && gamePanel->SpeicalName) gamePanel->SpeicalName->setActive(true);
    Timer::Schedile_Untils(node(), [this] { return IsCanShowBackFlowVideoPanel(); }, [this] {
      ShowSpeicalBanner();
      isShowbanner = true;
    });
    return;
  }
  if (gamePanel && gamePanel->SpeicalName) gamePanel->SpeicalName->setActive(false);
  isShowbanner = false;
  // The repeat is left alone while the count is 3 and stopped by its task name at any other count.
  if (UserData::CurGamePassLevelTimes != 3) Timer::StopSchedule(node(), kBannerTask);
}

// Shows one banner at once, then has the named task repeat it at six-second intervals.
void UiManager::ShowSpeicalBanner() {
  PopUpPanel::This()->ShowSpeicalBanner();
  Timer::StartSchedule(node(), 6.0f, [] { PopUpPanel::This()->ShowSpeicalBanner(); }, kBannerTask, true);
}
