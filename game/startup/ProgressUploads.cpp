/*
 * Sends progress uploads through NetServe strictly in the order they were queued. Send appends to
 * a queue held by the current GameRun and calls pump, which starts the front entry when nothing is
 * in flight; the answer frees the slot, runs the caller's callback and pumps again.
 */
#include "game/startup/ProgressUploads.h"

#include <deque>
#include <memory>

#include "game/cash/NetServe.h"
#include "game/core/Debug_ger.h"
#include "game/core/GameRun.h"
#include "game/core/Timer.h"
#include "game/screens/PopUpPanel.h"
#include "game/sdk/core/CoreManager.h"
#include "game/startup/GameContral.h"

namespace {
constexpr const char* kPass = "pass";
constexpr const char* kNoticeKey = "PassUploadNotice";

struct Upload {
  std::string key;
  std::function<void(bool)> answered;
};
struct Queue {
  std::deque<Upload> waiting;
  bool inFlight = false;
  std::string flying;  // key of the upload in flight
};
Queue& queue() { return GameRun::current().get<Queue>(); }

void pump();

// While a pass upload is in flight, a tip every few seconds says why the
// board waits.
void noticeWhileFlying() {
  GameContral* g = GameContral::Registered();
  if (!g) return;
  Timer::StartSchedule(
      g, ProgressUploads::kNoticeSeconds,
      [] {
        Queue& q = queue();
        GameContral* c = GameContral::Registered();
        if (!c) return;
        // The repeating timer ends itself at the first tick that finds no pass upload in flight,
        // so the answer path need not stop it.
        if (q.inFlight && q.flying == kPass) c->ShowTips(ProgressUploads::kTipSending);
        else Timer::StopSchedule(c, kNoticeKey);
      },
      kNoticeKey, true);
}

void pump() {
  Queue& q = queue();
  if (q.inFlight || q.waiting.empty()) return;
  Upload next = std::move(q.waiting.front());
  q.waiting.pop_front();
  q.inFlight = true;
  q.flying = next.key;
  if (next.key == kPass) noticeWhileFlying();
  // Copies of the callback share this flag. Without it, a second answer would clear the slot of
  // the upload sent next.
  auto once = std::make_shared<bool>(false);
  NetServe::This()->UpLoadingCumulativeNumber(next.key, [once, next](bool ok) {
    if (*once) return;  // one answer per upload
    *once = true;
    Queue& q = queue();
    q.inFlight = false;
    q.flying.clear();
    // The slot is already free, so a Send made inside answered can start an upload; the pump below
    // then finds inFlight set and returns.
    if (next.answered) next.answered(ok);
    pump();
  });
}
}  // namespace

void ProgressUploads::Send(const std::string& key, std::function<void(bool)> answered) {
  Queue& q = queue();
  if (q.inFlight) Debug_ger::Log("ProgressUploads: " + key + " waits for the upload in flight");
  q.waiting.push_back({key, std::move(answered)});
  pump();
}

int ProgressUploads::Waiting() {
  const Queue& q = queue();
  // One upload in flight with two queued gives 3.
  return int(q.waiting.size()) + (q.inFlight ? 1 : 0);
}

void ProgressUploads::TellRetrying(std::function<void()> retryNow) {
  auto* core = Zt::CoreManager::Instance();
  if (core && core->GetNetState() == 0) {
    PopUpPanel::This()->ShowNotNet(std::move(retryNow));
    return;
  }
  // retryNow is not called on this path, so the later retry has to come from the caller.
  if (GameContral* g = GameContral::Registered()) g->ShowTips(kTipRetrying);
}
