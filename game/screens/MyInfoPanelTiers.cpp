// The withdrawal page's tiers: the server's tiers and the local target tiers
// in one exclusive selection, the rules that show, enable and choose them,
// and the requirement rows of the chosen tier.
#include "game/screens/MyInfoPanel.h"

#include "engine/codec/FloatText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "game/core/Debug_ger.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/screens/MyInfoPanelHelpers.h"

using engine::Node;
using engine::ui::Toggle;
using myinfo::amountFloat;
using myinfo::amountInt;
using myinfo::click;
using myinfo::indexOf;
using myinfo::makeToggle;
using myinfo::onToggle;
using myinfo::retire;

namespace {

// A missing root, child or text component is passed over silently, so a template may lack any of
// these parts.
void setText(Node* root, const char* path, const std::string& text) {
  if (Node* n = root ? root->find(path) : nullptr)
    if (auto* t = n->getComponent<engine::ui::Text>()) t->setText(text);
}

// The maximum is set before the value, because a reused row still carries the range of the tier it
// showed last.
void setSlider(Node* row, int max, float value) {
  Node* n = row->find("ConditionProgress");
  auto* s = n ? n->getComponent<engine::ui::Slider>() : nullptr;
  if (!s) return;
  s->setWholeNumbers(true);
  s->setMaxValue(float(max));
  s->setValue(value);
}

// A withdrawn tier is covered and says "已提现" under its amount; the amount
// moves up so the two lines do not crowd each other.
void showWithdrawn(Toggle* t, bool withdrawn) {
  constexpr float kAmountRaise = 18;
  if (Node* overlay = t->node()->find("NotSelete")) overlay->setActive(withdrawn);
  if (auto* label = engine::ui::UiRect::of(t->node()->find("Label"))) {
    const engine::Vec2 at = label->anchoredPosition();
    label->setAnchoredPosition({at.x, withdrawn ? kAmountRaise : 0.f});
  }
}

Node* handerOf(engine::ui::Button* b) { return b ? b->node()->find("Hander") : nullptr; }

}  // namespace

void MyInfoPanel::BuildTierToggles() {
  // The loop runs over a copy of the child list, since retiring a toggle may change the original.
  // The copied pointers also keep each node alive until the loop ends.
  if (TXToggleParent)
    for (const auto& child : std::vector<std::shared_ptr<Node>>(TXToggleParent->children()))
      if (auto* t = child->getComponent<Toggle>()) retire(t);
  // Cleared before the check below, so that even the early return leaves no pointers to retired
  // toggles.
  ReallyTxToggles.clear();
  LocalTxToggles.clear();
  if (!TXToggleParent || !ToggleObj) {
    Debug_ger::LogError("MyInfoPanel: no tier holder or tier template");
    return;
  }
  const auto& info = UserData::TXConfigsInfos;
  // Server toggles are made first and so come first in the grid. Both loops number from 0, so a
  // name is unique only within its own list; the listener attached later decides which list the
  // index belongs to.
  for (std::size_t i = 0; i < info.conditionList.size(); ++i)
    ReallyTxToggles.push_back(makeToggle(ToggleObj, TXToggleParent, int(i)));
  for (std::size_t j = 0; j < info.LocalAmountLists.size(); ++j)
    LocalTxToggles.push_back(makeToggle(ToggleObj, TXToggleParent, int(j)));
  ApplyTierRules(true);
}

void MyInfoPanel::RefreshTierToggles() { ApplyTierRules(false); }

// One pass sets texts, states and the choice: the first server tier with total_num above 0 wins,
// and a local tier supplies the amount and row only if there is none. With build true the
// listeners are attached as well; a refresh must not do so, or one tap would run the handler
// several times. The toggle vectors must match the lists in UserData in size.
void MyInfoPanel::ApplyTierRules(bool build) {
  const auto& info = UserData::TXConfigsInfos;
  bool selected = false;
  for (std::size_t i = 0; i < ReallyTxToggles.size(); ++i) {
    Toggle* t = ReallyTxToggles[i];
    const amountList& tier = info.conditionList[i];
    t->setGroup(Group());
    setText(t->node(), "Label", tier.amount + "元");
    if (tier.total_num <= 0) {
      // Switched off without notifying: the listener from onToggle would otherwise find nothing
      // else on in the group and switch the withdrawn tier back on.
      t->setIsOnWithoutNotify(false);
      t->setInteractable(false);
      showWithdrawn(t, true);
      continue;
    }
    showWithdrawn(t, false);
    t->setInteractable(true);
    // With total_num values of 0, 2 and 1, the first tier is covered, the second is chosen and the
    // third is switched off.
    if (!selected) {
      selected = true;
      t->setIsOn(true);
      TXAmount = amountFloat(tier.amount);
      TXId = tier.id;
      CurSeleteAmountList = tier;
      FillRequires(tier.Requires);
    } else {
      t->setIsOn(false);
    }
    // Attached after the state is set, so the automatic choice during a build runs no handler and
    // plays no click. That is why the amount, id and rows are filled directly above.
    if (build) onToggle(t, [this, t] { OnServerTier(indexOf(t->node())); });
  }
  for (std::size_t j = 0; j < LocalTxToggles.size(); ++j) {
    Toggle* t = LocalTxToggles[j];
    const LocalAmountList& local = info.LocalAmountLists[j];
    if (!t->node()->activeSelf()) continue;  // hidden once: stays hidden
    if (Utils::Covers(UserData::redTicket, float(amountInt(local.amount)))) {
      // A target the balance already covers leaves the page. Quiet switching and leaving the group
      // keep the hidden toggle from counting as the chosen one; later refreshes skip it, and only
      // a build makes a new one.
      t->setIsOnWithoutNotify(false);
      t->setGroup(nullptr);
      t->node()->setActive(false);
      continue;
    }
    t->setGroup(Group());
    setText(t->node(), "Label", local.amount + "元");
    if (local.total_num <= 0) {
      t->setInteractable(false);
      showWithdrawn(t, true);
    } else {
      t->setInteractable(true);
      showWithdrawn(t, false);
      // Reached with selected still false only when no server tier can be withdrawn. The id of -1
      // marks that the amount belongs to no server tier.
      if (!selected) {
        selected = true;
        TXAmount = amountFloat(local.amount);
        TXId = -1;
        FillAmountRow(RequiresParent, RequiresObj, local.TxCondition, amountInt(local.amount));
      }
    }
    if (build) onToggle(t, [this, t] { OnLocalTier(indexOf(t->node())); });
  }
  // Comes after the loop because it relies on the listeners attached there to reach OnLocalTier.
  if (info.conditionList.empty()) SwitchOnFirstVisibleLocal();
  // Needed although the row filling also lays out: toggles may have been hidden since then.
  Relayout();
}

void MyInfoPanel::SwitchOnFirstVisibleLocal() {
  for (Toggle* t : LocalTxToggles) {
    if (!t->node()->activeSelf()) continue;
    // Switching on a toggle that is already on brings no change to report, so the handler is
    // called directly.
    if (t->isOn())
      OnLocalTier(indexOf(t->node()));
    else
      t->setIsOn(true);  // runs its handler
    return;
  }
}

// ---- requirement rows

void MyInfoPanel::FillRequires(const std::vector<requires_>& reqs) {
  if (!RequiresParent || !RequiresObj) return;
  while (RequiresParent->childCount() < int(reqs.size())) RequiresObj->instantiate(RequiresParent);
  // Rows are reused: missing ones were added above, and surplus ones are hidden, not destroyed.
  // After a tier with 5 requirements, one with 2 shows rows 0 and 1 and hides rows 2 to 4; an
  // empty list hides them all.
  for (int k = 0; k < RequiresParent->childCount(); ++k) {
    Node* row = RequiresParent->child(k);
    if (k >= int(reqs.size())) {
      row->setActive(false);
      continue;
    }
    const requires_& r = reqs[std::size_t(k)];
    row->setActive(true);
    setText(row, "Title", r.txt);
    setSlider(row, r.need, float(r.real));
    setText(row, "ProgressText", std::to_string(r.real) + "/" + std::to_string(r.need));
  }
  Relayout();
}

void MyInfoPanel::FillAmountRow(Node* parent, const engine::TemplatePtr& rowTemplate, const std::string& title,
                                int amount) {
  // Works on the same kind of reusable rows as FillRequires, but keeps only the first one visible,
  // so rows left by a server tier disappear. The bar moves in whole steps, while the text beside
  // it is made from the unrounded balance.
  if (!parent || !rowTemplate) return;
  if (parent->childCount() < 1) rowTemplate->instantiate(parent);
  for (int k = 0; k < parent->childCount(); ++k) parent->child(k)->setActive(k == 0);
  Node* row = parent->child(0);
  const float yuan = UserData::userInfo.Money();
  setText(row, "Title", title);
  setSlider(row, amount, yuan);
  setText(row, "ProgressText", engine::floatText(yuan) + "/" + std::to_string(amount));
  Relayout();
}

// The rows stay in the holder, so the next fill can switch them on again without making new ones.
void MyInfoPanel::HideRows(Node* parent) {
  if (!parent) return;
  for (int k = 0; k < parent->childCount(); ++k) parent->child(k)->setActive(false);
}

void MyInfoPanel::OnServerTier(int i) {
  click();
  const auto& tiers = UserData::TXConfigsInfos.conditionList;
  // indexOf answers -1 for a name that is no number, and the list is read anew at each tap, so the
  // index is checked before anything is stored.
  if (i < 0 || i >= int(tiers.size())) return;
  const amountList& tier = tiers[std::size_t(i)];
  TXAmount = amountFloat(tier.amount);
  TXId = tier.id;
  CurSeleteAmountList = tier;
  FillRequires(tier.Requires);
  HideRows(TurnTableRequiresParent);
  Node* hand = handerOf(TXBtn);
  // Switched off for every tier first, so that nothing remains from an earlier choice; only the
  // first tier can switch it on again below.
  if (hand) hand->setActive(false);
  if (i == 0 && hand) {
    // An empty list counts as not met, and one shortfall is enough to fail: 5 of 5 followed by 3
    // of 10 leaves met false. The balance and the remaining total must also suffice.
    bool met = !tier.Requires.empty();
    for (const requires_& r : tier.Requires) met = met && r.real >= r.need;
    if (Utils::Covers(UserData::redTicket, amountFloat(tier.amount)) && tier.total_num > 0 && met) hand->setActive(true);
  }
}

void MyInfoPanel::OnLocalTier(int j) {
  click();
  const auto& locals = UserData::TXConfigsInfos.LocalAmountLists;
  if (j < 0 || j >= int(locals.size())) return;
  FillAmountRow(RequiresParent, RequiresObj, locals[std::size_t(j)].TxCondition, amountInt(locals[std::size_t(j)].amount));
  // A local tier only shows progress towards a target: choosing it leaves the amount at 0 and the
  // id at -1, where OnServerTier stores those of its tier.
  TXAmount = 0;
  TXId = -1;
  HideRows(TurnTableRequiresParent);
}
