/*
 * Shows one won wheel amount and counts it down once a second. setInfo and UpdateInfo both run
 * fill first, which hides the node when the balance already covers the amount, and go on to the
 * countdown only when it does not. Each tick works out the remaining time afresh from the stored
 * win time and NetTime, so a late tick does not stretch the ten minutes. At "0" the tick stops its
 * own task, takes the toggle off the panel and destroys the node.
 */
#include "game/cash/TurnTableToggle.h"

#include <charconv>

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Debug_ger.h"
#include "game/core/NetTime.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/UiManager.h"

namespace {

MyInfoPanel* panel() {
  UiManager* ui = UiManager::Registered();
  return ui ? ui->myInfoPanel : nullptr;
}

}  // namespace

std::string TurnTableToggle::TaskKey() const { return std::string(kTaskKey) + node()->name(); }

int TurnTableToggle::AmountYuan() const {
  const std::string& text = turntableAmount.amount;
  int value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc{} || text.empty()) {
    Debug_ger::LogWarning("TurnTableToggle: amount \"" + text + "\" is not a whole number; counted as 0");
    return 0;
  }
  return value;
}

bool TurnTableToggle::fill() {
  if (Utils::Covers(UserData::redTicket, float(AmountYuan()))) {
    node()->setActive(false);
    return false;
  }
  if (label) label->setText(turntableAmount.amount + "元");
  if (NotSelete) NotSelete->setActive(false);
  if (auto* t = node()->getComponent<engine::ui::Toggle>()) t->setInteractable(true);
  return true;
}

void TurnTableToggle::setInfo(const TurntableAmount& amount) {
  turntableAmount = amount;
  if (!fill()) return;
  startCountdown();
}

void TurnTableToggle::UpdateInfo() {
  if (!fill()) return;
  auto* t = node()->getComponent<engine::ui::Toggle>();
  if (t && t->isOn())
    if (MyInfoPanel* p = panel()) p->UpdateTurnTableContion(turntableAmount.amount);
  // The task under this key is stopped before startCountdown sets up a new one, so a refresh does
  // not leave two countdowns for one toggle.
  Timer::StopSchedule(this, TaskKey());
  startCountdown();
}

void TurnTableToggle::startCountdown() {
  // The first tick at once, so the countdown never shows an empty text.
  tick();
  // tick switches the node off when the amount has expired; without this check a task would be
  // started for a toggle that has already left the panel.
  if (!node()->activeSelf()) return;
  Timer::StartSchedule(this, 1.0f, [this] { tick(); }, TaskKey(), true);
}

void TurnTableToggle::tick() {
  const std::string t = turntableAmount.TimeLeft(NetTime::This()->GetTimeNow());
  if (Time) Time->setText(t);
  // "0" also stands for an unreadable InsTime, so a toggle with a damaged win time goes on its
  // first tick.
  if (t != "0") return;
  Timer::StopSchedule(this, TaskKey());
  Debug_ger::Log("TurnTableToggle: the wheel amount " + turntableAmount.amount + " of " + turntableAmount.InsTime +
                 " has expired");
  if (MyInfoPanel* p = panel()) p->RemoveTurnTableToggle(this);
  node()->setActive(false);
  engine::Node::destroy(node());
}
