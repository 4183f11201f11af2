#pragma once
// The "pass" unit of a won level, sent to the cash server before the level's
// red packet is paid when the withdrawal tiers count levels. A try that fails
// or gets no answer is made again 5 s of real time after it started, until
// the server has the level; the payment then runs exactly once. (The cash
// service keeps one waiting callback per operation, so a second upload sent
// meanwhile, such as a played video's, can take this one's answer.)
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
  bool done_ = false;
};
