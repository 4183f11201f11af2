#include "app/AutoplayClaims.h"

#include "app/AutoplayReward.h"
#include "app/IdleTime.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/cash/TurnTablePanel.h"
#include "game/core/DataPrefabs.h"
#include "game/core/PrefKeys.h"
#include "game/core/UserData.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/GamePanel.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/TimeHb.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"
#include "game/tasks/Task.h"
#include "game/tasks/TaskPanel.h"

namespace {

// Seconds of game time a claim may take before autoplay gives up on it.
constexpr double kClaimLimit = 60;
// The latest a paid packet's interstitial opens (the timed packet's, 1 s).
constexpr double kInterstitialDelay = 1.2;

bool shown(const engine::Node* n) { return n && n->activeInHierarchy(); }

engine::ui::Button* buttonOf(engine::Node* n) { return n ? n->getComponent<engine::ui::Button>() : nullptr; }

bool pressable(engine::Node* n) {
  engine::ui::Button* b = buttonOf(n);
  return b && shown(n) && b->isInteractable();
}

// Idle time until `done` holds (answering dialogs meanwhile), or the limit.
bool waitFor(const std::function<bool()>& done) {
  for (double t = 0; t < kClaimLimit && !engine::Engine::quitRequested();) {
    if (done()) return true;
    if (dismissDialog()) continue;
    t += IdleTime::untilDue();
  }
  return done();
}

// Answers every dialog and comes back to the game page, as a player would
// before going for a claim.
void clearScreen(AutoplayReward& reward) {
  for (int k = 0; k < 20; ++k) {
    reward.waitForAds();
    if (!dismissDialog() && !backToGamePage()) return;
    IdleTime::pass(0.3);
  }
}

void settleTimedPanel(TopUi& top) {
  waitFor([&top] { return !top.animating(); });
}

ClaimTaken takeTimed(AutoplayReward& reward) {
  ClaimTaken out;
  TopUi* top = UiManager::This()->topUi;
  if (!top || !top->TimeHbBtn || !top->TimeHbPanel || !pressable(top->TimeHbBtn->node())) return out;
  // Only when the badge counts a ready packet: the drop-down is not opened for nothing.
  engine::Node* bg = top->TimeHbPanel->find("Bg");
  bool anyReady = false;
  if (bg)
    for (const auto& child : bg->children())
      if (child->getComponent<TimeHb>() && buttonOf(child.get()) && buttonOf(child.get())->isInteractable()) anyReady = true;
  if (!anyReady) return out;
  if (!shown(top->TimeHbPanel)) tap(top->TimeHbBtn->node());
  settleTimedPanel(*top);
  engine::Node* ready = nullptr;
  for (const auto& child : bg->children())
    if (child->getComponent<TimeHb>() && pressable(child.get())) {
      ready = child.get();
      break;
    }
  if (!ready) {
    if (shown(top->TimeHbPanel)) tap(top->TimeHbBtn->node());
    settleTimedPanel(*top);
    return out;
  }
  out.what = "timed packet";
  engine::NodeRef packet(ready);
  tap(ready);
  // Paid, the packet locks and counts down.
  RewardTaken r = reward.takeUntil([packet] {
    engine::ui::Button* b = buttonOf(packet.get());
    return !b || !b->isInteractable();
  });
  settleTimedPanel(*top);
  out.paid = r.settled;
  out.tickets = r.tickets;
  return out;
}

ClaimTaken takeTask(AutoplayReward& reward) {
  ClaimTaken out;
  UiManager* ui = UiManager::This();
  DownBtnUi* bar = ui->downBtnUi;
  TaskPanel* page = ui->taskPanel;
  // The bottom bar's red dots announce a claimable task.
  if (!bar || !page || !page->taskParent || !(shown(bar->Point1) || shown(bar->Point2))) return out;
  if (!pressable(bar->TaskBtn)) return out;
  out.what = "task";
  tap(bar->TaskBtn);
  IdleTime::pass(0.3);
  engine::Node* row = nullptr;
  for (const auto& child : page->taskParent->children()) {
    Task* task = child->getComponent<Task>();
    if (task && task->statu == LockStatu::Finish && task->button && pressable(task->button->node())) {
      row = child.get();
      break;
    }
  }
  if (row) {
    engine::NodeRef claimed(row);
    tap(row->getComponent<Task>()->button->node());
    // Paid, the task leaves the queue and its row goes.
    RewardTaken r = reward.takeUntil([claimed] { return !claimed || !claimed->activeSelf(); });
    out.paid = r.settled;
    out.tickets = r.tickets;
  }
  waitFor([] { return !backToGamePage(); });
  return out;
}

ClaimTaken takeWheel() {
  ClaimTaken out;
  UiManager* ui = UiManager::This();
  GamePanel* game = ui->gamePanel;
  TurnTablePanel* wheel = ui->turnTablePanel;
  const int played = UserData::EveryDayTXTaskNum;
  const char* key = nullptr;
  int tier = 0;
  if (played >= 100 && !DataPrefabs::GetBool(PrefKeys::EveryDayTX100)) tier = 100, key = PrefKeys::EveryDayTX100;
  else if (played >= 200 && !DataPrefabs::GetBool(PrefKeys::EveryDayTX200)) tier = 200, key = PrefKeys::EveryDayTX200;
  if (!tier || !game || !wheel || !game->EveryDayTxBtn || !pressable(game->EveryDayTxBtn->node())) return out;
  out.what = "wheel";
  tap(game->EveryDayTxBtn->node());
  IdleTime::pass(0.3);
  // The daily dialog's button of the tier opens the wheel.
  engine::Node* tierBtn = nullptr;
  if (PopUpPanel* layer = PopUpPanel::Registered())
    for (const auto& d : layer->node()->children())
      if (engine::Node* b = d->activeSelf() ? d->find("Bg/EveryDayTx/Content/" + std::to_string(tier) + "Btn") : nullptr)
        tierBtn = b;
  if (!pressable(tierBtn)) {
    waitFor([] { return !dismissDialog(); });
    return out;
  }
  tap(tierBtn);
  IdleTime::pass(0.3);
  if (!shown(wheel->node()) || !wheel->StartBtn) return out;
  const int before = UserData::redTicket;
  // A dialog that came meanwhile (a day's notice) is answered before the spin.
  for (int k = 0; k < 5 && !wheel->isTurning; ++k) {
    if (dismissDialog()) IdleTime::pass(0.3);
    tap(wheel->StartBtn->node());
    IdleTime::pass(0.2);
  }
  out.paid = waitFor([wheel, key] { return !shown(wheel->node()) && DataPrefabs::GetBool(key); });
  waitFor([] { return !dismissDialog(); });
  out.tickets = UserData::redTicket - before;
  return out;
}

}  // namespace

ClaimTaken takeOneClaim(AutoplayReward& reward, ClaimHabits habits) {
  // A claim's interstitial comes up to a second after it is paid; the
  // player waits for it to close before the next tap.
  auto then = [&reward](ClaimTaken c) {
    if (!c.what.empty()) reward.waitForAds(kInterstitialDelay);
    return c;
  };
  clearScreen(reward);
  if (habits.timedPackets)
    if (ClaimTaken c = then(takeTimed(reward)); !c.what.empty()) return c;
  clearScreen(reward);
  if (habits.tasks)
    if (ClaimTaken c = then(takeTask(reward)); !c.what.empty()) return c;
  clearScreen(reward);
  return habits.wheel ? then(takeWheel()) : ClaimTaken{};
}
