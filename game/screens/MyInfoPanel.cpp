#include "game/screens/MyInfoPanel.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/codec/FloatText.h"
#include "engine/core/Config.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "game/cash/ConditionTxPanel.h"
#include "game/puzzle/GuideManager.h"
#include "game/cash/NetServe.h"
#include "game/cash/PendingWithdrawal.h"
#include "game/cash/TurnTableToggle.h"
#include "game/core/DataPrefabs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Debug_ger.h"
#include "game/core/MusicManager.h"
#include "game/core/NetTime.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/HbPanel.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/UiManager.h"
#include "game/sdk/MD.h"
#include "game/sdk/core/CoreManager.h"
#include "game/sdk/social/SocialManager.h"
#include "game/startup/GameContral.h"

using engine::Node;
using engine::ui::Toggle;

namespace {

// Sent once per install: the key of the same name marks it sent.
void firstTime(const char* event) {
  if (DataPrefabs::HasKey(event)) return;
  MD::AddMd(event);
  DataPrefabs::SetString(event, "0");
}

void click() { MusicManager::This()->playClickBtnSound(); }

void tip(const std::string& text) {
  if (GameContral* g = GameContral::This()) g->ShowTips(text);
}

int indexOf(const Node* n) {
  int v = -1;
  const std::string& s = n->name();
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// An amount text as a float (0 with a warning when it is not a number).
float amountFloat(const std::string& text) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (text.empty() || end == text.c_str()) {
    Debug_ger::LogWarning("MyInfoPanel: amount \"" + text + "\" is not a number; counted as 0");
    return 0;
  }
  return v;
}
int amountInt(const std::string& text) { return int(amountFloat(text)); }

void setText(Node* root, const char* path, const std::string& text) {
  if (Node* n = root ? root->find(path) : nullptr)
    if (auto* t = n->getComponent<engine::ui::Text>()) t->setText(text);
}

void setSlider(Node* row, int max, float value) {
  Node* n = row->find("ConditionProgress");
  auto* s = n ? n->getComponent<engine::ui::Slider>() : nullptr;
  if (!s) return;
  s->setWholeNumbers(true);
  s->setMaxValue(float(max));
  s->setValue(value);
}

Node* handerOf(engine::ui::Button* b) { return b ? b->node()->find("Hander") : nullptr; }

// Removes a toggle from its group and its listeners before its node goes, so
// a group change in this frame reaches no dying toggle.
void retire(Toggle* t) {
  t->onValueChanged.removeAllListeners();
  t->setGroup(nullptr);
  Node::destroy(t->node());
}

// Tier toggles stand three to a row; the holder grows to hold every row.
void layoutGrid(Node* parent) {
  if (!parent) return;
  auto* holder = parent->getComponent<engine::ui::UiRect>();
  constexpr int kColumns = 3;
  constexpr float kGap = 20;
  float cellW = 0, cellH = 0;
  std::vector<Node*> shown;
  for (const auto& c : parent->children())
    if (c->activeSelf() && !c->destroyed()) {
      shown.push_back(c.get());
      if (auto* r = c->getComponent<engine::ui::UiRect>()) {
        cellW = std::max(cellW, r->sizeDelta().x);
        cellH = std::max(cellH, r->sizeDelta().y);
      }
    }
  const int rows = (int(shown.size()) + kColumns - 1) / kColumns;
  const float height = rows > 0 ? rows * cellH + (rows - 1) * kGap : 0;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const int col = int(k) % kColumns, row = int(k) / kColumns;
    const float x = (col - (kColumns - 1) / 2.0f) * (cellW + kGap);
    const float y = height / 2 - cellH / 2 - row * (cellH + kGap);
    shown[k]->localPosition = {x, y, 0};
  }
  if (holder) holder->setSizeDelta({holder->sizeDelta().x, height});
}

}  // namespace

// ---- set-up

void MyInfoPanel::awake() {
  if (setUp_) return;
  setUp_ = true;
  if (CloseBtn) CloseBtn->onClick.addListener([this] {
      firstTime(PrefKeys::fst_play6_close_click);
      node()->setActive(false);
      UiManager* ui = UiManager::Registered();
      if (ui && ui->downBtnUi)
        ui->downBtnUi->ShowGamePanel();
      else
        Debug_ger::LogWarning("MyInfoPanel: no bottom bar to show the game page");
    });
  if (TxHistoryBtn) TxHistoryBtn->onClick.addListener([] { click(); });
  if (Id) Id->setText("用户ID:   " + std::string(UserData::userInfo.userid));
  if (TXBtn) TXBtn->onClick.addListener([this] { NewTx(); });
  if (yszc) yszc->onClick.addListener([] {
      click();
      if (auto* core = Zt::CoreManager::Instance()) core->OpenPrivacyPolicy();
    });
  if (txsm) txsm->onClick.addListener([] {
      click();
      const engine::Config* c = engine::Config::current();
      const std::string url = c ? c->getString(kInstructionsUrlKey, "") : "";
      if (url.empty()) Debug_ger::LogWarning(std::string("MyInfoPanel: no instructions page (") + kInstructionsUrlKey + ")");
      if (auto* core = Zt::CoreManager::Instance()) core->OpenDialogWeb(url, "提现说明");
    });
  firstTime(PrefKeys::fst_play5_show);
  if (GameContral* g = GameContral::This()) {
    if (FitTitle) g->FitScreen(FitTitle);
    if (g->isFitScreen && FitScroll)
      if (auto* r = FitScroll->getComponent<engine::ui::UiRect>()) {
        auto s = r->sizeDelta();
        r->setSizeDelta({s.x, s.y - 160});
      }
  }
}

void MyInfoPanel::onEnable() {
  UpdateTxToggle();
  if (UiManager* ui = UiManager::Registered(); ui && ui->hbPanel) ui->hbPanel->WithdrawalPageShown(true);
}

void MyInfoPanel::onDisable() {
  if (UiManager* ui = UiManager::Registered(); ui && ui->hbPanel) ui->hbPanel->WithdrawalPageShown(false);
}

void MyInfoPanel::update() { Relayout(); }

void MyInfoPanel::ScrollIntoView(engine::Node* item) {
  auto* scroll = FitScroll ? FitScroll->getComponent<engine::ui::ScrollRect>() : nullptr;
  if (!scroll || !item) return;
  Relayout();
  scroll->scrollIntoView(item);
}

void MyInfoPanel::Relayout() {
  layoutGrid(TXToggleParent);
  layoutGrid(TurnTableTXToggleParent);
  if (Content) engine::ui::rebuildLayoutImmediate(Content);
}

engine::ui::ToggleGroup* MyInfoPanel::Group() const {
  return TXToggleParent ? TXToggleParent->getComponent<engine::ui::ToggleGroup>() : nullptr;
}

Node* MyInfoPanel::WheelSection() const { return TurnTableTXToggleParent ? TurnTableTXToggleParent->parent() : nullptr; }

// ---- refresh

void MyInfoPanel::UpdateTxToggle() {
  ShowTxState();
  if (HbNum) {
    HbNum->setText(engine::floatText(Utils::YuanFromHB(UserData::redTicket)));
    if (Node* line = HbNum->node()->parent()) engine::ui::rebuildLayoutImmediate(line);
  }
  const auto& info = UserData::TXConfigsInfos;
  if (ReallyTxToggles.size() != info.conditionList.size() || LocalTxToggles.size() != info.LocalAmountLists.size() ||
      TurnTableToggles.size() != UserData::turntableAmountList.TurntableAmounts.size())
    BuildTierToggles();
  else
    RefreshTierToggles();
  if (!isInitTurnTableTxToggl)
    BuildTurnTableSection();
  else
    RefreshTurnTableSection();
}

void MyInfoPanel::BuildTierToggles() {
  if (TXToggleParent)
    for (const auto& child : std::vector<std::shared_ptr<Node>>(TXToggleParent->children()))
      if (auto* t = child->getComponent<Toggle>()) retire(t);
  ReallyTxToggles.clear();
  LocalTxToggles.clear();
  if (!TXToggleParent || !ToggleObj) {
    Debug_ger::LogError("MyInfoPanel: no tier holder or tier template");
    return;
  }
  const auto& info = UserData::TXConfigsInfos;
  for (std::size_t i = 0; i < info.conditionList.size(); ++i) {
    Node* n = ToggleObj->instantiate(TXToggleParent);
    n->setName(std::to_string(i));
    auto* t = n->getComponent<Toggle>();
    if (!t) t = n->addComponent<Toggle>();
    ReallyTxToggles.push_back(t);
  }
  for (std::size_t j = 0; j < info.LocalAmountLists.size(); ++j) {
    Node* n = ToggleObj->instantiate(TXToggleParent);
    n->setName(std::to_string(j));
    auto* t = n->getComponent<Toggle>();
    if (!t) t = n->addComponent<Toggle>();
    LocalTxToggles.push_back(t);
  }
  ApplyTierRules(true);
}

void MyInfoPanel::RefreshTierToggles() { ApplyTierRules(false); }

void MyInfoPanel::ApplyTierRules(bool build) {
  const auto& info = UserData::TXConfigsInfos;
  bool selected = false;
  for (std::size_t i = 0; i < ReallyTxToggles.size(); ++i) {
    Toggle* t = ReallyTxToggles[i];
    const amountList& tier = info.conditionList[i];
    t->setGroup(Group());
    setText(t->node(), "Label", tier.amount + "元");
    Node* overlay = t->node()->find("NotSelete");
    if (tier.total_num <= 0) {
      t->setIsOnWithoutNotify(false);
      t->setInteractable(false);
      if (overlay) overlay->setActive(true);
      continue;
    }
    if (overlay) overlay->setActive(false);
    t->setInteractable(true);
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
    if (build) t->onValueChanged.addListener([this, t](bool on) {
        if (on) OnServerTier(indexOf(t->node()));
      });
  }
  for (std::size_t j = 0; j < LocalTxToggles.size(); ++j) {
    Toggle* t = LocalTxToggles[j];
    const LocalAmountList& local = info.LocalAmountLists[j];
    if (!t->node()->activeSelf()) continue;  // hidden once: stays hidden
    if (Utils::Covers(UserData::redTicket, float(amountInt(local.amount)))) {
      t->setIsOnWithoutNotify(false);
      t->setGroup(nullptr);
      t->node()->setActive(false);
      continue;
    }
    t->setGroup(Group());
    setText(t->node(), "Label", local.amount + "元");
    Node* overlay = t->node()->find("NotSelete");
    if (local.total_num <= 0) {
      t->setInteractable(false);
      if (overlay) overlay->setActive(true);
    } else {
      t->setInteractable(true);
      if (overlay) overlay->setActive(false);
      if (!selected) {
        selected = true;
        TXAmount = amountFloat(local.amount);
        TXId = -1;
        FillAmountRow(RequiresParent, RequiresObj, local.TxCondition, amountInt(local.amount));
      }
    }
    if (build) t->onValueChanged.addListener([this, t](bool on) {
        if (on) OnLocalTier(indexOf(t->node()));
      });
  }
  if (info.conditionList.empty()) SwitchOnFirstVisibleLocal();
  Relayout();
}

void MyInfoPanel::SwitchOnFirstVisibleLocal() {
  for (Toggle* t : LocalTxToggles) {
    if (!t->node()->activeSelf()) continue;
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

void MyInfoPanel::HideRows(Node* parent) {
  if (!parent) return;
  for (int k = 0; k < parent->childCount(); ++k) parent->child(k)->setActive(false);
}

void MyInfoPanel::UpdateTurnTableContion(const std::string& amount) {
  FillAmountRow(TurnTableRequiresParent, RequiresObj, "金额达到" + amount, amountInt(amount));
}

// ---- handlers

void MyInfoPanel::OnServerTier(int i) {
  click();
  const auto& tiers = UserData::TXConfigsInfos.conditionList;
  if (i < 0 || i >= int(tiers.size())) return;
  const amountList& tier = tiers[std::size_t(i)];
  TXAmount = amountFloat(tier.amount);
  TXId = tier.id;
  CurSeleteAmountList = tier;
  FillRequires(tier.Requires);
  HideRows(TurnTableRequiresParent);
  Node* hand = handerOf(TXBtn);
  if (hand) hand->setActive(false);
  if (i == 0 && hand) {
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
  TXAmount = 0;
  TXId = -1;
  HideRows(TurnTableRequiresParent);
}

void MyInfoPanel::OnTurnTableTier(int k) {
  click();
  const auto& amounts = UserData::turntableAmountList.TurntableAmounts;
  TXAmount = 0;
  TXId = -1;
  if (k >= 0 && k < int(amounts.size())) UpdateTurnTableContion(amounts[std::size_t(k)].amount);
  HideRows(RequiresParent);
}

// ---- wheel section

Toggle* MyInfoPanel::MakeTurnTableToggle(const TurntableAmount& amount, int index) {
  if (!TurnTableTXToggleParent || !TurnTableToggleObj) {
    Debug_ger::LogError("MyInfoPanel: no wheel holder or wheel toggle template");
    return nullptr;
  }
  if (Node* section = WheelSection()) section->setActive(true);
  Node* n = TurnTableToggleObj->instantiate(TurnTableTXToggleParent);
  n->setName(std::to_string(index));
  auto* t = n->getComponent<Toggle>();
  if (!t) t = n->addComponent<Toggle>();
  TurnTableToggles.push_back(t);
  t->setGroup(Group());
  if (auto* w = n->getComponent<TurnTableToggle>()) w->setInfo(amount);
  t->setIsOnWithoutNotify(false);
  t->onValueChanged.addListener([this, t](bool on) {
    if (on) OnTurnTableTier(indexOf(t->node()));
  });
  return t;
}

void MyInfoPanel::BuildTurnTableSection() {
  if (TurnTableTXToggleParent)
    for (const auto& child : std::vector<std::shared_ptr<Node>>(TurnTableTXToggleParent->children()))
      if (auto* t = child->getComponent<Toggle>()) retire(t);
  TurnTableToggles.clear();
  isInitTurnTableTxToggl = true;
  auto& list = UserData::turntableAmountList;
  if (int gone = list.DropExpired(NetTime::This()->GetTimeNow()); gone > 0)
    Debug_ger::Log("MyInfoPanel: " + std::to_string(gone) + " expired wheel amount(s) dropped");
  list.Save();
  if (Node* section = WheelSection()) section->setActive(false);
  for (std::size_t k = 0; k < list.TurntableAmounts.size(); ++k) MakeTurnTableToggle(list.TurntableAmounts[k], int(k));
  if (UserData::TXConfigsInfos.conditionList.empty()) SwitchOnFirstVisibleLocal();
}

void MyInfoPanel::RefreshTurnTableSection() {
  if (Node* section = WheelSection()) section->setActive(false);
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

// ---- withdrawal

bool MyInfoPanel::CheckTx() {
  const int balance = UserData::redTicket;
  if (!CurSeleteAmountList) {
    tip(kTipConditions);
    return false;
  }
  if (TXId == -1) {
    tip(!Utils::Covers(balance, TXAmount) ? kTipMoney : kTipConditions);
    return false;
  }
  const amountList& tier = *CurSeleteAmountList;
  if (tier.total_num > 0) {
    if (!Utils::Covers(balance, amountFloat(tier.amount))) {
      tip(kTipMoney);
      return false;
    }
    for (const requires_& r : tier.Requires)
      if (r.real < r.need) {
        tip(kTipConditions);
        return false;
      }
  }
  return true;
}

void MyInfoPanel::ShowPaid(float amount, const std::string& message, bool guideAfter) {
  firstTime(PrefKeys::fst_play6_show);
  PopUpPanel::This()->ShowReward(engine::floatText(amount), "成功提现", message, true, [guideAfter] {
    firstTime(PrefKeys::fst_play6_click);
    if (guideAfter)
      if (GuideManager* g = GuideManager::Registered()) g->ShowConditionTxObj();
  });
}

void MyInfoPanel::ShowTxState() {
  Node* label = TXBtn ? TXBtn->node()->find("Text") : nullptr;
  auto* t = label ? label->getComponent<engine::ui::Text>() : nullptr;
  if (!t) return;
  if (txBtnText_.empty()) txBtnText_ = t->text();
  t->setText(PendingWithdrawal::Waiting() ? PendingWithdrawal::kButtonConfirming : txBtnText_);
}

// The withdrawal is stored as pending before it is asked for: whatever
// becomes of the reply, the server's word decides the debit, once.
void MyInfoPanel::WithdrawStep(float amount, bool guideAfter) {
  if (PendingWithdrawal::Waiting()) {
    tip(PendingWithdrawal::kTipConfirming);
    return;
  }
  engine::NodeRef self(node());
  PendingWithdrawal::Begin(std::to_string(TXId), amount);
  ShowTxState();
  NetServe::This()->CumulativeTx(
      std::to_string(TXId), "wx", amount,
      [self, amount, guideAfter](bool ok, const std::string& message) {
        Debug_ger::Log("TXAmountxxx:" + engine::floatText(amount));
        if (!ok) {
          PendingWithdrawal::Settle(false, message);
          tip(message);
        } else if (PendingWithdrawal::InHistory(UserData::TXConfigsInfos.withdrawHistory)) {
          PendingWithdrawal::Settle(true, message, guideAfter);
        } else {
          // A success whose history lacks the withdrawal is no answer to
          // this request (a late one to an earlier): the server decides.
          PendingWithdrawal::Unknown();
        }
        if (MyInfoPanel* page = self.get() ? self.get()->getComponent<MyInfoPanel>() : nullptr) page->UpdateTxToggle();
      },
      [] { PendingWithdrawal::Unknown(); });
}

void MyInfoPanel::NewTx() {
  firstTime(PrefKeys::fst_play5_click);
  click();
  if (PendingWithdrawal::Waiting()) return tip(PendingWithdrawal::kTipConfirming);
  if (!CheckTx()) return;
  const float amount = TXAmount;
  NewwxLogin([this, amount] { WithdrawStep(amount, true); });
}

void MyInfoPanel::Tx() {
  firstTime(PrefKeys::fst_play5_click);
  click();
  if (PendingWithdrawal::Waiting()) return tip(PendingWithdrawal::kTipConfirming);
  if (!CheckTx()) return;
  WithdrawStep(TXAmount, false);
}

void MyInfoPanel::wxLogin() {
  if (!std::string(UserData::openid).empty()) {
    Tx();
    return;
  }
  NewwxLogin([this] { Tx(); });
}

void MyInfoPanel::NewwxLogin(std::function<void()> txaction) {
  if (!std::string(UserData::openid).empty()) {
    txaction();
    return;
  }
  auto* social = Zt::SocialManager::Instance();
  if (!social) {
    Debug_ger::LogError("获取用户信息失败: no social service");
    tip("登陆失败");
    return;
  }
  social->GetUserInfo(1, [txaction = std::move(txaction)](bool ok, const Zt::SocialUserInfo& user) {
    if (!ok) {
      Debug_ger::Log("获取用户信息失败:");
      tip("登陆失败");
      return;
    }
    // The access token goes to the cash service only, never to the log.
    Debug_ger::Log("WeChat user: openid " + user.openid + ", nickname " + user.nickname + ", avatar " + user.headimgUrl);
    NetServe::This()->BindWX(user.openid, user.accesstoken, user.nickname, user.headimgUrl,
                             [txaction, openid = user.openid](bool bound) {
      if (!bound) {
        tip("绑定微信失败");
        return;
      }
      UserData::openid = openid;
      txaction();
      Debug_ger::Log("绑定成功");
    });
  });
}
