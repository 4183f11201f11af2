#include "game/screens/TopUi.h"

#include "engine/codec/FloatText.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/Debug_ger.h"
#include "game/core/MusicManager.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/ScreenDigits.h"
#include "game/screens/UiManager.h"
#include "game/sdk/MD.h"
#include "game/sdk/MDData.h"
#include "game/startup/GameContral.h"

namespace {
std::string replaced(std::string text, const std::string& mark, const std::string& value) {
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}
std::string filled(std::string text, const std::string& a, const std::string& b) {
  return replaced(replaced(std::move(text), "{0}", a), "{1}", b);
}
void setShown(engine::Node* n, bool shown) {
  if (n) n->setActive(shown);
}
}  // namespace

void TopUi::start() {
  if (TimeHbBtn) TimeHbBtn->onClick.addListener([this] { ShowTimeHbpanel(); });
  if (TXBtn)
    TXBtn->onClick.addListener([] {
      if (DownBtnUi* bar = UiManager::This()->downBtnUi) bar->ShowMyInfoPanel();
      MD::AddMd(MDData::Event_self_pzl_enter_click_home, MDData::Key_type_id, MDData::Value_主界面_提现);
    });
  // The shade under the dropped-down panel dims the page down to the tabs
  // (which stay in reach); a tap on it closes the panel.
  if (engine::Node* shade = TimeHbPanel ? TimeHbPanel->find("Shade") : nullptr)
    if (auto* b = shade->getComponent<engine::ui::Button>())
      b->onClick.addListener([this] {
        if (TimeHbPanel && TimeHbPanel->activeSelf()) ShowTimeHbpanel();
      });
  InitTimeHbTimes();
  setShown(TxNumTips, false);
  setShown(CanTxTips, false);
  setShown(HandMover, false);
  // Tall screens move the two buttons down, clear of the status bar, and
  // what hangs from them with them: the bubbles and the hand beside the
  // withdraw button, the timed panel under its button.
  GameContral* contral = GameContral::This();
  if (TXBtn) contral->FitScreen(TXBtn->node());
  if (TimeHbBtn) contral->FitScreen(TimeHbBtn->node());
  for (engine::Node* n : {TxNumTips, CanTxTips, HandMover, TimeHbPanel}) contral->FitScreen(n);
  fitShade();
}

void TopUi::fitShade() {
  engine::Node* shade = TimeHbPanel ? TimeHbPanel->find("Shade") : nullptr;
  auto* r = engine::ui::UiRect::of(shade);
  auto* panel = engine::ui::UiRect::of(TimeHbPanel);
  if (!r || !panel) return;
  // The panel hangs from the top of the bar (the top of the screen): the shade
  // starts there, above the panel's top, and ends at the tab bar, however tall
  // the screen.
  const float below = -panel->anchoredPosition().y;
  r->setSizeDelta({r->sizeDelta().x, float(engine::ReferenceCanvas::height()) - kTabBarHeight});
  r->setAnchoredPosition({r->anchoredPosition().x, below});
}

void TopUi::onEnable() { UpdateTxBtnInfo(); }

void TopUi::UpdateTxBtnInfo() {
  if (!HBNumParent) return;
  // Cut to whole fen first, so 9 tickets show 0 and not 0.0009.
  const std::string text = engine::floatText(Utils::YuanFromHB(UserData::redTicket));
  const auto dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  const auto& sheet = ScreenDigits::TXNum();
  ScreenDigits::ShowDigits(ScreenDigits::Named(HBNumParent, {"0", "1", "2", "3"}), whole, sheet);
  engine::Node* point = HBNumParent->find(".");
  setShown(point, false);
  auto decimals = ScreenDigits::Named(HBNumParent, {"4", "5"});
  ScreenDigits::ShowDigits(decimals, fraction, sheet);
  if (!fraction.empty()) setShown(point, true);
  ScreenDigits::FitRow(HBNumParent, kBalanceRoom);
}

void TopUi::ShowCantxTips() {
  setShown(CanTxTips, true);
  setShown(TxNumTips, false);
  setShown(HandMover, true);
}

void TopUi::showGoalText(const std::string& text) {
  hasGoal = true;
  setShown(TxNumTips, true);
  setShown(CanTxTips, false);
  setShown(HandMover, false);
  if (engine::Node* t = TxNumTips ? TxNumTips->find("Text") : nullptr)
    if (auto* label = t->getComponent<engine::ui::Text>()) label->setText(text);
}

void TopUi::ShowTxNumTips(float money) {
  // Counted in the fen the balance shows, so the text carries no float noise.
  const int fenShort = Utils::FenShort(money, UserData::redTicket);
  if (fenShort <= 0) {
    // Every tier is used and the balance is past the last amount: there is
    // no goal to name (the exit dialog leaves its line out too).
    Debug_ger::Log("TopUi: no withdrawal goal above the balance; the goal bubble is hidden");
    hasGoal = false;
    setShown(TxNumTips, false);
    setShown(CanTxTips, false);
    setShown(HandMover, false);
    return;
  }
  showGoalText(filled("再赚{0}元\n可提现{1}元", Utils::FenText(fenShort), engine::floatText(money)));
}

void TopUi::ShowGoalAgain() {
  setShown(CanTxTips, false);
  setShown(TxNumTips, hasGoal);
  setShown(HandMover, false);
}

void TopUi::ShowTxNumTips2(float money) { showGoalText(filled("可提现{0}元", engine::floatText(money), "")); }

void TopUi::ShowTxNumTips3(float amout, int need, const std::string& type) {
  const std::string amount = engine::floatText(amout);
  if (need <= 0) showGoalText(filled("可提现{0}元", amount, ""));
  else if (type == "pass") showGoalText(filled("再过{0}关\n即可提现{1}元", std::to_string(need), amount));
  else showGoalText(filled("再看{0}视频\n即可提现{1}元", std::to_string(need), amount));
}

void TopUi::InitTimeHbTimes() {
  if (!TimeHbPanel) return;
  // Shown collapsed for a moment, so every timed button restores its state.
  TimeHbPanel->localScale = {1, 0, 1};
  TimeHbPanel->setActive(true);
  UpdateTimeHbTimes();
  engine::NodeRef panel(TimeHbPanel);
  Timer::Schedule(this, kPanelSeconds, [panel, this] {
    if (panel && !tweener) panel->setActive(false);
  });
}

void TopUi::UpdateTimeHbTimes() {
  engine::Node* bg = TimeHbPanel ? TimeHbPanel->find("Bg") : nullptr;
  int ready = 0;
  if (bg)
    for (const auto& child : bg->children())
      if (auto* b = child->getComponent<engine::ui::Button>(); b && b->interactable()) ++ready;
  if (TimeHbTimes) TimeHbTimes->setText(std::to_string(ready));
}

void TopUi::ShowTimeHbpanel() {
  if (tweener || !TimeHbPanel) return;
  MusicManager::This()->playClickBtnSound();
  engine::NodeRef panel(TimeHbPanel);
  if (TimeHbPanel->activeSelf()) {
    MD::AddMd(MDData::Event_self_pzl_enter_click_home, MDData::Key_type_id, MDData::Value_主界面_拆红包);
    MD::AddMd(MDData::Event_self_chb_analysiss, std::string(MDData::Key_chb_get_show));
    tweener = engine::Tween::scaleY(TimeHbPanel, 0, kPanelSeconds).onComplete([this, panel] {
      if (panel) panel->setActive(false);
      tweener = {};
    });
  } else {
    TimeHbPanel->localScale = {1, 0, 1};
    TimeHbPanel->setActive(true);
    tweener = engine::Tween::scaleY(TimeHbPanel, 1, kPanelSeconds).onComplete([this] {
      UpdateTimeHbTimes();
      tweener = {};
    });
  }
}
