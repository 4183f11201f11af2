/*
 * Shows two hints over the withdrawal page, each gated by its own stored flag. A Show method
 * leaves at once if its flag exists, stores it, and then has open() raise the dim, band and tip
 * and line the band up with a row of the condition view. Both hints share the Bg button, so each
 * clears that button's listeners before setting how it can be closed. A missing view leaves the
 * tip showing without a target row.
 */
#include "game/puzzle/GuideManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/cash/ConditionTxPanel.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/MusicManager.h"
#include "game/core/PrefKeys.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/UiManager.h"

namespace {

// Looked up afresh on each call, also inside the click listeners, so no view pointer is kept
// between showing a hint and closing it. Null if any link is missing.
ConditionTxPanel* conditionView() {
  UiManager* ui = UiManager::Registered();
  MyInfoPanel* info = ui ? ui->myInfoPanel : nullptr;
  return info ? info->ConditionTxPanel_ : nullptr;
}

// Moves node to the height of target, keeping its horizontal place and depth.
void alignY(engine::Node* node, engine::Node* target) {
  if (!node || !target) return;
  // The page may have just been filled: its layout first, so the band lands on the row.
  engine::ui::rebuildLayoutImmediate(target->root());
  // Read only after the rebuild above, or the band would take the row's old height.
  engine::Vec3 p = node->position();
  p.y = target->position().y;
  node->setPosition(p);
}

engine::Node* hand(ConditionTxPanel* view) {
  return view && view->TXBtn ? view->TXBtn->node()->find("Hander") : nullptr;
}

}  // namespace

// With a null row the band still shows, at whatever height it last had.
void GuideManager::open(const char* text, engine::Node* row) {
  if (TipsText) TipsText->setText(text);
  for (engine::Node* n : {Bg, Mask, Tips})
    if (n) n->setActive(true);
  alignY(Mask, row);
}

// Leaves the hand and the copied button alone; the listener of the hint that showed them hides
// them.
void GuideManager::close() {
  for (engine::Node* n : {Mask, Tips, Bg})
    if (n) n->setActive(false);
}

void GuideManager::ShowConditionTxObj() {
  if (DataPrefabs::HasKey(PrefKeys::guide_ShowConditionTxObj)) return;
  // Stored before the view is looked up, so a hint with no view to point at still counts as shown.
  DataPrefabs::SetBool(PrefKeys::guide_ShowConditionTxObj, true);
  ConditionTxPanel* view = conditionView();
  if (!view) Debug_ger::LogWarning("GuideManager: no condition-withdrawal view to point at");
  open("满足条件即可获得额外\n<color=#DC142D>提现机会</color>哦", view ? view->ConditionTxObj : nullptr);
  if (engine::Node* h = hand(view)) h->setActive(true);
  auto* button = Bg ? Bg->getComponent<engine::ui::Button>() : nullptr;
  if (!button) return;
  button->onClick.removeAllListeners();
  button->onClick.addListener([this] {
    MusicManager::This()->playClickBtnSound();
    if (engine::Node* h = hand(conditionView())) h->setActive(false);
    close();
  });
}

void GuideManager::ShowTimeTxObj() {
  if (DataPrefabs::HasKey(PrefKeys::guide_ShowTimeTxObj)) return;
  DataPrefabs::SetBool(PrefKeys::guide_ShowTimeTxObj, true);
  ConditionTxPanel* view = conditionView();
  if (!view) Debug_ger::LogWarning("GuideManager: no condition-withdrawal view to point at");
  open("已经满足条件啦，马上抽取\n额外<color=#DC142D>提现机会</color>吧！", view ? view->TimeTxObj : nullptr);
  // The background does nothing in this hint: only the copied button closes it.
  if (auto* button = Bg ? Bg->getComponent<engine::ui::Button>() : nullptr) button->onClick.removeAllListeners();
  if (!TimeTxBtn) return;
  TimeTxBtn->node()->setActive(true);
  alignY(TimeTxBtn->node(), view && view->time_TXBtn ? view->time_TXBtn->node() : nullptr);
  TimeTxBtn->onClick.removeAllListeners();
  TimeTxBtn->onClick.addListener([this] {
    // The view is asked for again at click time, and the copied button runs the same time_TX
    // action before the overlay goes.
    if (ConditionTxPanel* v = conditionView()) v->time_TX();
    close();
    if (TimeTxBtn) TimeTxBtn->node()->setActive(false);
  });
}
