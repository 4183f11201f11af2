#pragma once
// The "pass" unit of a won level, sent to the cash server before the level's
// red packet is paid when the withdrawal tiers count levels. One try is in
// flight at a time: a try that fails, or gets no answer within the cash
// calls' time-out, is made again 5 s of real time after its end, until the
// server has the level; the payment then runs exactly once. Meanwhile the
// player is told why the board waits (ProgressUploads).
#include <functional>
#include <memory>

class PassUpload : public std::enable_shared_from_this<PassUpload> {
 public:
  // Runs then at once when no level has to be uploaded.
  static void Then(std::function<void()> then);
  static constexpr float kRetrySeconds = 5.f;

 private:
  void attempt();
  void answered(int attempt, bool ok);

  std::function<void()> then_;
  int attempt_ = 0;
  bool inFlight_ = false;
  bool done_ = false;
};
