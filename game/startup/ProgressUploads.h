#pragma once
// Progress uploads ("pass", "video") go to the cash server one at a time: the
// next is sent only once the one before it has its answer or its time-out
// ended (the cash calls' 10 s). The server's replies carry no request id,
// and a second upload sent while an earlier one may still arrive would
// count one level or video twice.
//
// What a time-out cannot undo: a request that reached the server and whose
// answer was only late still counted there; the retry that follows its
// time-out counts the level a second time. Its late answer then goes to the
// next upload waiting (as that one's answer) or to nobody.
//
// While a "pass" upload waits (sent, or between tries), the player is told
// why instead of looking at a dark board: a tip every few seconds, or the
// no-network dialog whose retry sends it at once.
#include <functional>
#include <string>

class ProgressUploads {
 public:
  static constexpr const char* kTipSending = "正在提交过关进度，请稍候";
  static constexpr const char* kTipRetrying = "网络不稳定，过关进度稍后自动重新提交";
  static constexpr float kNoticeSeconds = 3;

  // Queues one unit of progress of requirement type key; answered(ok) runs
  // once, when its own answer (or time-out) came.
  static void Send(const std::string& key, std::function<void(bool)> answered);
  // Uploads queued or in flight.
  static int Waiting();

  // A pass upload failed and its retry is due later: tells the player, with
  // the no-network dialog (retryNow on its button) when there is no network.
  static void TellRetrying(std::function<void()> retryNow);
};
