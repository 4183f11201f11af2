/*
 * Runs one timed packet as a two-state machine whose flag is stored: 0 is ready, 1 is counting. A
 * click goes through Receive to the red-packet panel, whose callback calls OpenHb to draw a length
 * and start the schedule; UpdateTime then ticks until CloseHb makes the packet ready again.
 * onEnable re-enters the right state from storage. The pool of lengths is shared through the
 * screen manager, so a short length taken out has to be put back.
 */
#include "game/screens/TimeHb.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/GameRandom.h"
#include "game/core/NetTime.h"
#include "game/core/PrefKeys.h"
#include "game/core/Timer.h"
#include "game/core/Utils.h"
#include "game/screens/HbPanel.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"
#include "game/sdk/MD.h"
#include "game/sdk/MDData.h"

namespace {
std::vector<int>& pool() { return UiManager::This()->TimeHbTimes; }
// Removes one copy at most, and does nothing when the length is not in the pool.
void takeOne(int minutes) {
  auto& p = pool();
  if (auto it = std::find(p.begin(), p.end(), minutes); it != p.end()) p.erase(it);
}
TopUi* topUi() { return UiManager::This()->topUi; }
// A missing length reads 0: it never goes into the pool, where it would
// make a countdown of no time.
bool isShort(int minutes) { return minutes > 0 && minutes < TimeHb::kShortMinutes; }
}  // namespace

// The node's name keeps the schedules of several packets apart.
void TimeHb::awake() { LoopKey = "key_TimeHb_OpenTime" + node()->name(); }

void TimeHb::start() {
  if (auto* b = button()) b->onClick.addListener([this] { Receive(); });
  if (TimeSlider) TimeSlider->setWholeNumbers(true);
}

engine::ui::Button* TimeHb::button() const { return node()->getComponent<engine::ui::Button>(); }

void TimeHb::setInteractable(bool on) {
  if (auto* b = button()) b->setInteractable(on);
}

void TimeHb::showCountdown(bool counting) {
  if (CKText) CKText->setActive(!counting);
  if (timeText) timeText->node()->setActive(counting);
  if (TimeSlider) TimeSlider->node()->setActive(counting);
}

void TimeHb::onEnable() {
  // A packet that was never opened has no flag, reads 0 and counts as ready.
  if (DataPrefabs::GetInt(key(PrefKeys::TimeHb), 0) == 0) {
    DataPrefabs::SetInt(key(PrefKeys::TimeHb), 0);
    showCountdown(false);
    setInteractable(true);
    return;
  }
  showCountdown(true);
  setInteractable(false);
  const std::string stored = DataPrefabs::GetString(key(PrefKeys::TimeHb_OpenTime));
  if (auto t = engine::DateTime::parse(stored)) {
    OpenTime = *t;
  } else {
    // A damaged start time must not lock the packet for good: it counts as
    // long past, so the countdown ends now.
    Debug_ger::LogWarning("TimeHb " + node()->name() + ": unreadable start time \"" + stored + "\"; ending it");
    OpenTime = NetTime::This()->GetTimeNow().addDays(-1);
  }
  SetTime = DataPrefabs::GetInt(key(PrefKeys::TimeHb_SetTime), 0);
  // A running short length has to be out of the pool, as OpenHb leaves it, because CloseHb puts it
  // back.
  if (isShort(SetTime)) takeOne(SetTime);
  if (TimeSlider) TimeSlider->setMaxValue(float(SetTime));
  tick(false);
  // The countdown may have run out while the packet was not shown. Without a label this cannot be
  // read here, so the schedule starts and its tick closes the packet.
  if (timeText && timeText->text() == "0") CloseHb();
  else restartTick();
}

void TimeHb::Receive() {
  // The panel may call back after this packet is gone, so the callback holds a node reference and
  // looks the component up again.
  engine::NodeRef self(node());
  const std::string name = node()->name();
  HbPanel* panel = UiManager::This()->hbPanel;
  if (!panel) {
    Debug_ger::LogWarning("TimeHb " + name + ": no red-packet panel");
    return;
  }
  panel->ShowTimeHb(
      [self] {
        if (self)
          if (auto* t = self->getComponent<TimeHb>()) t->OpenHb();
      },
      name);
}

void TimeHb::OpenHb() {
  auto& p = pool();
  // Leaves before anything is stored, so the packet stays ready.
  if (p.empty()) {
    Debug_ger::LogError("TimeHb " + node()->name() + ": no countdown lengths in the pool");
    return;
  }
  const int index = GameRandom::Range(0, int(p.size()) - 1);
  SetTime = p[index];
  if (isShort(SetTime)) p.erase(p.begin() + index);
  if (TimeSlider) TimeSlider->setMaxValue(float(SetTime));
  DataPrefabs::SetInt(key(PrefKeys::TimeHb), 1);
  OpenTime = NetTime::This()->GetTimeNow();
  DataPrefabs::SetString(key(PrefKeys::TimeHb_OpenTime), OpenTime.toText());
  DataPrefabs::SetInt(key(PrefKeys::TimeHb_SetTime), SetTime);
  setInteractable(false);
  tick(false);
  // Overrides the progress tick has just written, so the bar starts empty.
  if (TimeSlider) TimeSlider->setValue(0);
  restartTick();
  showCountdown(true);
  if (TopUi* top = topUi()) {
    top->ShowTimeHbpanel();
    top->UpdateTimeHbTimes();
  }
}

void TimeHb::restartTick() {
  // Stopping first keeps a single schedule per key when a packet is shown again while counting.
  Timer::StopSchedule(this, LoopKey);
  Timer::StartSchedule(this, 1, [this] { UpdateTime(); }, LoopKey, true);
}

void TimeHb::tick(bool closeWhenDone) {
  // Time left comes from the clock, not from counted ticks, so missed ticks cost nothing. Opened
  // at 12:00:00 with SetTime 15, the deadline is 900 s later, 12:15:00.
  const engine::DateTime deadline = OpenTime.addSeconds(SetTime * 60.0);
  auto [text, progress] = Utils::Dis_ProTwoTime_TimeHb(NetTime::This()->GetTimeNow(), deadline, SetTime);
  if (timeText) timeText->setText(text);
  if (TimeSlider) TimeSlider->setValue(float(progress));
  if (closeWhenDone && text == "0") CloseHb();
}

void TimeHb::UpdateTime() { tick(true); }

void TimeHb::CloseHb() {
  MD::AddMd(MDData::Event_self_chb_analysiss, std::string(MDData::Key_chb_get_show));
  // Gives back what OpenHb or onEnable took; lengths of 20 and above never left the pool.
  if (isShort(SetTime)) pool().push_back(SetTime);
  setInteractable(true);
  // The start time and length stay stored, but onEnable does not read them while the flag is 0.
  DataPrefabs::SetInt(key(PrefKeys::TimeHb), 0);
  showCountdown(false);
  Timer::StopSchedule(this, LoopKey);
  if (TopUi* top = topUi()) top->UpdateTimeHbTimes();
}
