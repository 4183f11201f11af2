// The withdrawal page itself: its set-up and buttons, showing and hiding it,
// the tier grid's layout and the refresh of balance, tiers and wheel amounts.
// The tiers, the wheel section and the withdrawal live in MyInfoPanelTiers,
// MyInfoPanelWheel and MyInfoPanelWithdraw.
#include "game/screens/MyInfoPanel.h"

#include <algorithm>

#include "engine/codec/FloatText.h"
#include "engine/core/Config.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "game/core/Debug_ger.h"
#include "game/core/PrefKeys.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/HbPanel.h"
#include "game/screens/MyInfoPanelHelpers.h"
#include "game/screens/UiManager.h"
#include "game/sdk/core/CoreManager.h"
#include "game/startup/GameContral.h"

using engine::Node;
using myinfo::click;
using myinfo::firstTime;

namespace {

// Tier toggles stand three to a row; the holder grows to hold every row.
void layoutGrid(Node* parent) {
  // Hidden and destroyed children take no slot, so the remaining toggles close up. The cell takes
  // the largest width and the largest height found among the shown ones, which lets toggles of
  // different sizes share one even grid.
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
  // Rounds up to whole rows: 7 shown toggles give (7 + 2) / 3 = 3 rows, and none gives 0 rows and
  // a height of 0, without a negative gap.
  const int rows = (int(shown.size()) + kColumns - 1) / kColumns;
  const float height = rows > 0 ? rows * cellH + (rows - 1) * kGap : 0;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const int col = int(k) % kColumns, row = int(k) / kColumns;
    // Columns 0, 1 and 2 sit at -1, 0 and +1 steps around the holder's origin; cells 200 wide land
    // at -220, 0 and 220. A short last row fills from the left.
    const float x = (col - (kColumns - 1) / 2.0f) * (cellW + kGap);
    // Rows run downwards from the top of the block. Two rows of 80 make a height of 180, so the
    // rows stand at y = 50 and y = -50.
    const float y = height / 2 - cellH / 2 - row * (cellH + kGap);
    shown[k]->localPosition = {x, y, 0};
  }
  if (holder) holder->setSizeDelta({holder->sizeDelta().x, height});
}

}  // namespace

// ---- set-up

void MyInfoPanel::awake() {
  // A second run would add every listener again, and the size changes at the end are relative to
  // the present size, so they would also be applied twice.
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
      // The address is read at each press, so a configuration that becomes current after set-up is
      // still used.
      const engine::Config* c = engine::Config::current();
      const std::string url = c ? c->getString(kInstructionsUrlKey, "") : "";
      if (url.empty()) Debug_ger::LogWarning(std::string("MyInfoPanel: no instructions page (") + kInstructionsUrlKey + ")");
      if (auto* core = Zt::CoreManager::Instance()) core->OpenDialogWeb(url, "提现说明");
    });
  firstTime(PrefKeys::fst_play5_show);
  if (GameContral* g = GameContral::This()) {
    if (FitTitle) g->FitScreen(FitTitle);
    // The red band behind the top bar reaches down to the title below it.
    if (auto* band = g->isFitScreen ? engine::ui::UiRect::of(node()->find("HeaderBg")) : nullptr) {
      // The height grows by the whole shift while the position drops by half of it: with a centred
      // pivot the top edge stays where it was and only the lower edge moves down.
      band->setHeight(band->size().y + GameContral::kFitScreenShift);
      band->setAnchoredPosition(band->anchoredPosition() - engine::Vec2{0, GameContral::kFitScreenShift / 2});
    }
    if (g->isFitScreen && FitScroll)
      if (auto* r = FitScroll->getComponent<engine::ui::UiRect>()) {
        auto s = r->sizeDelta();
        r->setSizeDelta({s.x, s.y - 160});
      }
  }
}

// Each showing applies the tier rules afresh, so the selection returns to the first server tier
// that can still be withdrawn, whatever was chosen before the page was hidden.
void MyInfoPanel::onEnable() {
  UpdateTxToggle();
  if (UiManager* ui = UiManager::Registered(); ui && ui->hbPanel) ui->hbPanel->WithdrawalPageShown(true);
}

// Counterpart of onEnable: the packet panel hears of both changes, so that what it raised for the
// page can be put back.
void MyInfoPanel::onDisable() {
  if (UiManager* ui = UiManager::Registered(); ui && ui->hbPanel) ui->hbPanel->WithdrawalPageShown(false);
}

// Laying out every frame lets the grids follow toggles that are added, hidden or removed, without
// each of those places having to ask for it.
void MyInfoPanel::update() { Relayout(); }

// The item may have been added in this frame, before update has placed it. Relayout comes first so
// that the scroll works from current positions and heights.
void MyInfoPanel::ScrollIntoView(engine::Node* item) {
  auto* scroll = FitScroll ? FitScroll->getComponent<engine::ui::ScrollRect>() : nullptr;
  if (!scroll || !item) return;
  Relayout();
  scroll->scrollIntoView(item);
}

// The order matters: layoutGrid sets the height of each holder, and the rebuild of Content then
// arranges the page with those heights. The other way round, the page would lag behind a change in
// the number of rows.
void MyInfoPanel::Relayout() {
  layoutGrid(TXToggleParent);
  layoutGrid(TurnTableTXToggleParent);
  if (Content) engine::ui::rebuildLayoutImmediate(Content);
}

// Server and local tiers share this one group because they share the holder. It is null when the
// holder or its group component is missing, and the toggles then get no group.
engine::ui::ToggleGroup* MyInfoPanel::Group() const {
  return TXToggleParent ? TXToggleParent->getComponent<engine::ui::ToggleGroup>() : nullptr;
}

Node* MyInfoPanel::WheelSection() const { return TurnTableTXToggleParent ? TurnTableTXToggleParent->parent() : nullptr; }

// ---- refresh

void MyInfoPanel::UpdateTxToggle() {
  ShowTxState();
  if (HbNum) {
    // A new balance can change the width of the text, so the line around it is rebuilt at once.
    HbNum->setText(engine::floatText(Utils::YuanFromHB(UserData::redTicket)));
    if (Node* line = HbNum->node()->parent()) engine::ui::rebuildLayoutImmediate(line);
  }
  const auto& info = UserData::TXConfigsInfos;
  // ApplyTierRules reads the tier lists by toggle index, so the counts must agree before a
  // refresh. Five tiers replaced by five others keep their toggles and only get new texts and
  // states; a sixth forces a rebuild. A differing wheel count leads to a rebuild of the tiers too.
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
