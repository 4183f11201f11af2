/*
 * Chooses a withdrawal tier from the configuration and the balance, then carries it out by taps on
 * the game's own pages. A player who qualifies for no tier causes no taps at all. Otherwise open
 * dialogs and pages are closed first, and the balance before and after the press decides the
 * outcome.
 */
#include "app/simulate/SimWithdraw.h"

#include <string>

#include "app/AutoplayReward.h"
#include "app/IdleTime.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/UiManager.h"

namespace {

// Seconds of game time the withdrawal's answer may take.
constexpr double kAnswerLimit = 60;

bool shown(const engine::Node* n) { return n && n->activeInHierarchy(); }

std::optional<int> tierTickets(const std::string& amount) {
  try {
    std::size_t used = 0;
    const float yuan = std::stof(amount, &used);
    // stof stops at the first character it can't use, so "5x" would pass as 5 without the length
    // check. The negated comparison also refuses NaN.
    if (used != amount.size() || !(yuan > 0)) return std::nullopt;
    return Utils::YuanToHB(yuan);
  } catch (...) {
    return std::nullopt;
  }
}

// The highest tier the balance and the requirements allow, by index.
std::optional<std::size_t> allowedTier() {
  const auto& tiers = UserData::TXConfigsInfos.conditionList;
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    const amountList& t = tiers[i];
    const auto tickets = tierTickets(t.amount);
    if (t.total_num <= 0 || !tickets || UserData::redTicket < *tickets) continue;
    bool met = true;
    for (const requires_& r : t.Requires) met = met && r.real >= r.need;
    // A later match replaces an earlier one, so the highest tier is the last in list order;
    // amounts are not compared.
    if (met) best = i;
  }
  return best;
}

void backToGame(AutoplayReward& reward) {
  // Returns once nothing is left to close; the bound of 20 rounds keeps a dialog that reopens from
  // holding the session.
  for (int k = 0; k < 20; ++k) {
    reward.waitForAds();
    if (!dismissDialog() && !backToGamePage()) return;
    IdleTime::pass(0.3);
  }
}

}  // namespace

std::optional<WithdrawTried> withdrawIfAllowed(AutoplayReward& reward) {
  const auto index = allowedTier();
  if (!index) return std::nullopt;
  // The outcome is preset for the early returns below.
  WithdrawTried out{UserData::TXConfigsInfos.conditionList[*index].amount, "page not shown"};
  backToGame(reward);
  UiManager* ui = UiManager::This();
  MyInfoPanel* page = ui->myInfoPanel;
  if (!ui->downBtnUi || !shown(ui->downBtnUi->MyBtn) || !page) return out;
  tap(ui->downBtnUi->MyBtn);
  IdleTime::pass(0.5);
  if (!shown(page->node()) || !page->TXBtn || !shown(page->TXBtn->node())) {
    backToGame(reward);
    return out;
  }
  // The tier's place in the configuration also picks its toggle, so both lists must keep the same
  // order.
  if (*index < page->ReallyTxToggles.size() && shown(page->ReallyTxToggles[*index]->node()) &&
      !page->ReallyTxToggles[*index]->isOn()) {
    tap(page->ReallyTxToggles[*index]->node());
    IdleTime::pass(0.3);
  }
  const int before = UserData::redTicket;
  tap(page->TXBtn->node());
  // WeChat is bound first when it is not yet; the cash service answers in its own time.
  for (double t = 0; t < kAnswerLimit && UserData::redTicket >= before && !engine::Engine::quitRequested();) {
    if (dismissDialog()) continue;
    t += IdleTime::untilDue();
  }
  out.outcome = UserData::redTicket < before ? "paid" : "not paid";
  IdleTime::pass(0.5);
  backToGame(reward);
  return out;
}
