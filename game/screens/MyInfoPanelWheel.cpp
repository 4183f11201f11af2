// The withdrawal page's wheel section: a toggle for each time-limited amount
// won on the lucky wheel, in the tiers' selection, with its requirement row;
// the section hides when no amount is left.
#include "game/screens/MyInfoPanel.h"

#include "engine/ui/Toggle.h"
#include "game/cash/TurnTableToggle.h"
#include "game/core/Debug_ger.h"
#include "game/core/NetTime.h"
#include "game/core/UserData.h"
#include "game/screens/MyInfoPanelHelpers.h"

using engine::Node;
using engine::ui::Toggle;
using myinfo::amountInt;
using myinfo::click;
using myinfo::indexOf;
using myinfo::makeToggle;
using myinfo::onToggle;
using myinfo::retire;

// The same text goes into the row's label as it stands and, converted by amountInt, into the row's
// number.
void MyInfoPanel::UpdateTurnTableContion(const std::string& amount) {
  FillAmountRow(TurnTableRequiresParent, RequiresObj, "金额达到" + amount, amountInt(amount));
}

// Choosing a wheel amount clears the chosen withdrawal: with TXId at -1, CheckTx ends in a tip and
// returns false. The index must match the toggle's place in TurntableAmounts; one outside the list
// leaves the wheel's requirement row as it was, but the other rows are still hidden.
void MyInfoPanel::OnTurnTableTier(int k) {
  click();
  const auto& amounts = UserData::turntableAmountList.TurntableAmounts;
  TXAmount = 0;
  TXId = -1;
  if (k >= 0 && k < int(amounts.size())) UpdateTurnTableContion(amounts[std::size_t(k)].amount);
  HideRows(RequiresParent);
}

Toggle* MyInfoPanel::MakeTurnTableToggle(const TurntableAmount& amount, int index) {
  if (!TurnTableTXToggleParent || !TurnTableToggleObj) {
    Debug_ger::LogError("MyInfoPanel: no wheel holder or wheel toggle template");
    return nullptr;
  }
  if (Node* section = WheelSection()) section->setActive(true);
  Toggle* t = makeToggle(TurnTableToggleObj, TurnTableTXToggleParent, index);
  TurnTableToggles.push_back(t);
  t->setGroup(Group());
  if (auto* w = t->node()->getComponent<TurnTableToggle>()) w->setInfo(amount);
  t->setIsOnWithoutNotify(false);
  // The position is looked up when the toggle fires, not fixed at creation, because toggles before
  // it may have gone by then.
  onToggle(t, [this, t] { OnTurnTableTier(indexOf(t->node())); });
  return t;
}

void MyInfoPanel::BuildTurnTableSection() {
  // The loop walks a copy that shares ownership of the children, so retiring a toggle can't upset
  // the iteration.
  if (TurnTableTXToggleParent)
    for (const auto& child : std::vector<std::shared_ptr<Node>>(TurnTableTXToggleParent->children()))
      if (auto* t = child->getComponent<Toggle>()) retire(t);
  TurnTableToggles.clear();
  isInitTurnTableTxToggl = true;
  auto& list = UserData::turntableAmountList;
  // Expired amounts must go before the toggles are made, since each toggle's index is its amount's
  // index in this list.
  if (int gone = list.DropExpired(NetTime::This()->GetTimeNow()); gone > 0)
    Debug_ger::Log("MyInfoPanel: " + std::to_string(gone) + " expired wheel amount(s) dropped");
  list.Save();
  // Hidden first; MakeTurnTableToggle shows the section again for each amount, so an empty list
  // leaves it hidden.
  if (Node* section = WheelSection()) section->setActive(false);
  for (std::size_t k = 0; k < list.TurntableAmounts.size(); ++k) MakeTurnTableToggle(list.TurntableAmounts[k], int(k));
  if (UserData::TXConfigsInfos.conditionList.empty()) SwitchOnFirstVisibleLocal();
}

void MyInfoPanel::RefreshTurnTableSection() {
  if (Node* section = WheelSection()) section->setActive(false);
  // RemoveTurnTableToggle erases from TurnTableToggles, so a copy is walked. The section is
  // switched on before UpdateInfo, so that a removal of the last toggle during that call can hide
  // it for good.
  for (Toggle* t : std::vector<Toggle*>(TurnTableToggles)) {
    if (Node* section = WheelSection()) section->setActive(true);
    t->setIsOnWithoutNotify(false);
    if (auto* w = t->node()->getComponent<TurnTableToggle>()) w->UpdateInfo();
  }
}

Node* MyInfoPanel::AddTurnTableToggle(const TurntableAmount& turntableAmount, int index) {
  if (Node* section = WheelSection()) section->setActive(true);
  Toggle* t = MakeTurnTableToggle(turntableAmount, index);
  UpdateTxToggle();
  return t ? t->node() : nullptr;
}

// Takes the toggle out of the list, its listeners and its group, but neither destroys the node nor
// touches the saved amounts.
void MyInfoPanel::RemoveTurnTableToggle(TurnTableToggle* toggle) {
  if (!toggle) return;
  if (auto* t = toggle->node()->getComponent<Toggle>()) {
    std::erase(TurnTableToggles, t);
    t->onValueChanged.removeAllListeners();
    t->setGroup(nullptr);
  }
  if (TurnTableToggles.empty())
    if (Node* section = WheelSection()) section->setActive(false);
}
