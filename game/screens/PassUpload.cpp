#include "game/screens/PassUpload.h"

#include <string>

#include "game/core/Debug_ger.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/screens/UiManager.h"
#include "game/startup/GameContral.h"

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
  // Sent in the next frame, after any upload the same moment sends (a played
  // video's), so this one's answer is the one that is waited for.
  Timer::Schedule(host(), 0, [upload] { upload->attempt(); });
}

void PassUpload::attempt() {
  const int n = ++attempt_;
  auto self = shared_from_this();
  GameContral::This()->UpLoadTXTaskNum(
      kPass, [self, n] { self->answered(n, true); }, [self, n] { self->answered(n, false); });
  Timer::Schedule(
      host(), kRetrySeconds,
      [self, n] {
        if (self->done_ || self->attempt_ != n) return;
        Debug_ger::LogWarning("PassUpload: the server does not have the level yet; trying again");
        self->attempt();
      },
      true);
}

void PassUpload::answered(int attempt, bool ok) {
  if (done_) return;
  if (!ok) {
    Debug_ger::LogWarning("PassUpload: try " + std::to_string(attempt) + " failed; the next comes 5 s after it began");
    return;
  }
  done_ = true;
  then_();
}
