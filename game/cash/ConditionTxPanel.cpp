/*
 * Shows progress towards the next withdrawal chance and the countdown of an open one, both read
 * from UserData each time the view is enabled. UserData::ConditionTxTime equal to "0" means no
 * chance is open; otherwise the deadline comes from the store, and a repeating task on the
 * UiManager does the counting. That task outlives a single showing of the view, so onEnable
 * replaces it and time_TX stops it.
 */
#include "game/cash/ConditionTxPanel.h"

#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/cash/TurnTablePanel.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/MusicManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/puzzle/GuideManager.h"
#include "game/screens/UiManager.h"
#include "game/startup/GameContral.h"

namespace {

// The range goes in before the value, so that the value is applied against the new maximum. A
// slider the template left out is skipped.
void setWhole(engine::ui::Slider* s, int max, int value) {
  if (!s) return;
  s->setWholeNumbers(true);
  s->setMaxValue(float(max));
  s->setValue(float(value));
}

}  // namespace

// With a goal of 5 levels and 3 done this gives 2; the result is not clamped here.
int ConditionTxPanel::missing() const { return UserData::ConditionTxMaxNum - UserData::ConditionTxNum; }

// Hooked up here and not in onEnable, which runs at each showing and would add the listeners
// again.
void ConditionTxPanel::awake() {
  if (TXBtn) TXBtn->onClick.addListener([this] { TX(); });
  if (time_TXBtn) time_TXBtn->onClick.addListener([this] { time_TX(); });
}

void ConditionTxPanel::onEnable() {
  if (ConditionTxObj) ConditionTxObj->setActive(true);
  if (Title) Title->setText("距离下次提现机会，还差<color=#FB7534>" + std::to_string(missing()) + "</color>关");
  setWhole(progress, UserData::ConditionTxMaxNum, UserData::ConditionTxNum);
  if (UserData::ConditionTxTime == "0") {
    CloseTimeTX();
    return;
  }
  UiManager* ui = UiManager::Registered();
  if (TimeTxObj) TimeTxObj->setActive(true);
  if (time_progress) {
    time_progress->setWholeNumbers(true);
    time_progress->setMaxValue(10);
  }
  // The hint once the strip stands, so its band lands on the strip.
  if (ui && ui->IsOnlyShowPanel())
    if (GuideManager* g = GuideManager::Registered()) g->ShowTimeTxObj();
  const std::string stored = DataPrefabs::GetString(PrefKeys::ConditionTxTime);
  auto deadline = engine::DateTime::parse(stored);
  // The strip is already visible at this point, so giving up has to hide it again.
  if (!deadline || !ui) {
    Debug_ger::LogWarning("ConditionTxPanel: no readable condition deadline (\"" + stored + "\"); no countdown");
    CloseTimeTX();
    return;
  }
  // One tick by hand fills in the strip at once, and may find that the deadline has already
  // passed.
  ui->UpdateConditionTxTime(*deadline);
  // Exactly one countdown task: the one started here replaces any earlier one.
  Timer::StopSchedule(ui, UiManager::kConditionTxTask);
  if (UserData::ConditionTxTime == "0") return;  // the tick above found it over
  // The task keeps its own copy of the deadline, since the local one ends with this call.
  Timer::StartSchedule(ui, 1.0f, [ui, d = *deadline] { ui->UpdateConditionTxTime(d); }, UiManager::kConditionTxTask,
                       true);
}

void ConditionTxPanel::updateTxTime(const std::string& t, int pro) {
  if (time_Title) time_Title->setText("本次提现机会即将失效，剩余<color=#FF7F18>" + t + "</color>");
  if (time_progress) time_progress->setValue(float(pro));
}

// Only hides the strip: the countdown task and the stored deadline stay as they are.
void ConditionTxPanel::CloseTimeTX() {
  if (TimeTxObj) TimeTxObj->setActive(false);
}

void ConditionTxPanel::TX() {
  MusicManager::This()->playClickBtnSound();
  if (GameContral* g = GameContral::This()) g->ShowTips("还差" + std::to_string(missing()) + "关即可提现");
}

void ConditionTxPanel::time_TX() {
  MusicManager::This()->playClickBtnSound();
  // Marks the chance as taken, so the next onEnable hides the strip and starts no countdown.
  UserData::ConditionTxTime = "0";
  UiManager* ui = UiManager::Registered();
  if (ui) Timer::StopSchedule(ui, UiManager::kConditionTxTask);
  // Read before the key is deleted below, because the wheel is handed this text.
  const std::string deadline = DataPrefabs::GetString(PrefKeys::ConditionTxTime);
  if (ui && ui->turnTablePanel)
    ui->turnTablePanel->ShowTurnTablePanel(0, deadline);
  else
    Debug_ger::LogWarning("ConditionTxPanel: no lucky wheel to open");
  DataPrefabs::DeleteKey(PrefKeys::ConditionTxTime);
  CloseTimeTX();
}
