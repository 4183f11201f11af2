/*
 * Fills the game page's overlay and wires its three buttons. start() draws both shortcuts, adds
 * the click handlers and fits the buttons to the screen; UpdateConditionTask() and
 * UpdateEveryDayText() can be called again whenever progress changes, as they read the user data
 * afresh. Parts that are not set are skipped.
 */
#include "game/screens/GamePanel.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/DataPrefabs.h"
#include "game/core/MusicManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/UserData.h"
#include "game/puzzle/LevelManager.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/ScreenDigits.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"
#include "game/sdk/MD.h"
#include "game/sdk/MDData.h"
#include "game/startup/GameContral.h"

namespace {
// Either the top bar or its panel may be absent.
void hideTimedPanel() {
  if (TopUi* top = UiManager::This()->topUi)
    if (top->TimeHbPanel) top->TimeHbPanel->setActive(false);
}
void setSprite(engine::Node* image, const engine::SpritePtr& sprite) {
  auto* img = image ? image->getComponent<engine::ui::Image>() : nullptr;
  if (!img) return;
  // Without a sprite the image keeps the one it has, but still takes its native size.
  if (sprite) img->sprite = sprite;
  img->setNativeSize();
}
}  // namespace

// Handlers are added here and not in an update method, so refreshing the texts does not stack them
// up.
void GamePanel::start() {
  UpdateConditionTask();
  if (ConditionTaskBtn)
    ConditionTaskBtn->onClick.addListener([] {
      MusicManager::This()->playClickBtnSound();
      if (DownBtnUi* bar = UiManager::This()->downBtnUi) bar->ShowTaskPanel();
      MD::AddMd(MDData::Event_self_pzl_enter_click_home, MDData::Key_type_id, MDData::Value_主界面_任务);
      hideTimedPanel();
    });
  if (EveryDayTxBtn)
    EveryDayTxBtn->onClick.addListener([] {
      MD::AddMd(MDData::Event_self_pzl_enter_click_home, MDData::Key_type_id, MDData::Value_主界面_每日提现);
      MusicManager::This()->playClickBtnSound();
      PopUpPanel::This()->ShowEveryDayTX2();
    });
  if (ReStart)
    ReStart->onClick.addListener([] {
      // A finished level is being shown under the cover: nothing to restart.
      engine::Node* cover = UiManager::This()->BlackImage;
      if (cover && cover->activeInHierarchy()) return;
      MusicManager::This()->playClickBtnSound();
      LevelManager::Instance()->RestartLevel();
      // Read after the restart. A count of 3 reports the level number twice, level 12 as "12" and
      // "12"; otherwise the count goes out with "0", a count of 1 as "1" and "0".
      const int times = UserData::CurGamePassLevelTimes;
      const std::string level = std::to_string(int(UserData::LevelNum));
      if (times == 3) MD::AddMd(MDData::Event_level_success, MDData::Key_level_id, level, {MDData::Key_slevel_id, level});
      else
        MD::AddMd(MDData::Event_level_success, MDData::Key_level_id, std::to_string(times),
                  {MDData::Key_slevel_id, "0"});
    });
  UpdateEveryDayText();
  if (ConditionTaskBtn) GameContral::This()->FitScreen(ConditionTaskBtn->node());
  if (EveryDayTxBtn) GameContral::This()->FitScreen(EveryDayTxBtn->node());
  // The restart button between the two strips stays in their row.
  if (ReStart) GameContral::This()->FitScreen(ReStart->node());
}

void GamePanel::UpdateConditionTask() {
  const auto& tasks = UserData::AllTaskDatas.taskDatas;
  if (!ConditionTaskText) return;
  // With no task left (or none loaded) the shortcut shows zeros.
  const TaskData task = tasks.empty() ? TaskData{} : tasks[0];
  engine::Node* verb = ConditionTaskText->find("Text1");
  engine::Node* unit = ConditionTaskText->find("Text2");
  // These values stand for an unknown or empty type: progress 0, and null sprites that leave the
  // shown images alone.
  int current = 0;
  engine::SpritePtr verbSprite, unitSprite;
  const std::string& kind = task.type;
  // Each kind picks its own counter and verb; level kinds share one unit image and video kinds the
  // other.
  if (kind == "Pass") current = UserData::Task_Pass, verbSprite = s_Pass, unitSprite = s_Level;
  else if (kind == "AllPass") current = UserData::Task_AllPass, verbSprite = s_AllPass, unitSprite = s_Level;
  else if (kind == "Video") current = UserData::Task_Video, verbSprite = s_Video, unitSprite = s_vidoe2;
  else if (kind == "AllVideo") current = UserData::Task_AllVideo, verbSprite = s_AllVideo, unitSprite = s_vidoe2;
  else if (kind == "ConPass") current = UserData::Task_ConPass, verbSprite = s_ConPass, unitSprite = s_Level;
  setSprite(verb, verbSprite);
  setSprite(unit, unitSprite);
  const auto& small = ScreenDigits::SZNun2();
  // Names pick the digit places: in the progress node "3" to "5" hold the target and "0" to "2"
  // the current count, so showing 2 of 10 there takes two calls.
  ScreenDigits::ShowNumber(ScreenDigits::Named(ConditionTaskNumText, {"3", "4", "5"}), task.taskNum, small);
  ScreenDigits::ShowNumber(ScreenDigits::Named(ConditionTaskText, {"0", "1", "2"}), task.taskNum, small);
  ScreenDigits::ShowNumber(ScreenDigits::Named(ConditionTaskNumText, {"0", "1", "2"}), current, small);
  ScreenDigits::ShowNumber(ScreenDigits::Named(NumParent, {"0", "1", "2"}), task.num, ScreenDigits::SZNun());
  // Laid out last, since the digits and images above change the width of the rows.
  for (engine::Node* n : {ConditionTaskText, ConditionTaskNumText, NumParent})
    if (n) engine::ui::rebuildLayoutImmediate(n);
}

void GamePanel::UpdateEveryDayText() {
  if (!Task1TextParent) return;
  const auto& sheet = ScreenDigits::SZNun();
  // Position 3, between today's count and the goal, is left untouched.
  ScreenDigits::ShowNumber(ScreenDigits::At(Task1TextParent, {0, 1, 2}), UserData::EveryDayTXTaskNum, sheet);
  // With both of today's withdrawals claimed the last goal, 200, stays; also
  // when they were claimed before this run (the template's digits are no goal).
  const int goal = DataPrefabs::GetBool(PrefKeys::EveryDayTX100) ? 200 : 100;
  ScreenDigits::ShowNumber(ScreenDigits::At(Task1TextParent, {4, 5, 6}), goal, sheet);
  // Fitted after both numbers are in, because a longer count needs more shrinking.
  ScreenDigits::FitRow(Task1TextParent, kDailyRowRoom);
}
