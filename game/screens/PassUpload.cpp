#include "game/screens/PassUpload.h"

#include <string>

#include "game/core/Debug_ger.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/screens/UiManager.h"
#include "game/startup/GameContral.h"
#include "game/startup/ProgressUploads.h"

namespace {
constexpr const char* kPass = "pass";
// The tries outlive the red-packet panel (it hides before the money): they
// run on the screen manager.
engine::Node* host() { return UiManager::This()->node(); }
}  // namespace

void PassUpload::Then(std::function<void()> then) {
  if (!UserData::reallyTx_pass) {
    then();
    return;
  }
  auto upload = std::make_shared<PassUpload>();
  upload->then_ = std::move(then);
  upload->attempt();
}

void PassUpload::attempt() {
  if (done_ || inFlight_) return;
  const int n = ++attempt_;
  inFlight_ = true;
  auto self = shared_from_this();
  GameContral::This()->UpLoadTXTaskNum(
      kPass, [self, n] { self->answered(n, true); }, [self, n] { self->answered(n, false); });
}

void PassUpload::answered(int attempt, bool ok) {
  inFlight_ = false;
  if (done_) return;
  if (ok) {
    done_ = true;
    then_();
    return;
  }
  Debug_ger::LogWarning("PassUpload: try " + std::to_string(attempt) + " failed; the next comes 5 s after its end");
  // The dialog's retry or the timer, whichever comes first; the other stands down.
  auto again = [self = shared_from_this(), attempt] {
    if (self->attempt_ == attempt) self->attempt();
  };
  ProgressUploads::TellRetrying(again);
  Timer::Schedule(host(), kRetrySeconds, again, true);
}
