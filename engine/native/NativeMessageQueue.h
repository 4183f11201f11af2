#pragma once
// Messages from the native side wait here until the frame loop drains them on
// the main thread. Posting is thread-safe; a message posted while a drain is
// delivering waits for the next drain, so a receiver that triggers a new
// answer cannot keep one frame busy forever.
#include <deque>
#include <functional>
#include <mutex>

#include "engine/native/NativeSide.h"

namespace engine::native {

class NativeMessageQueue {
 public:
  void post(NativeMessage m);
  // Delivers every message posted before this call, oldest first. An
  // exception thrown by the handler is logged and ends only that message.
  // Returns the number of messages delivered.
  size_t drain(const std::function<void(const NativeMessage&)>& handler);
  size_t pending() const;
  MessageSink sink();  // a sink that posts here

 private:
  mutable std::mutex mutex_;
  std::deque<NativeMessage> queue_;
};

}  // namespace engine::native
