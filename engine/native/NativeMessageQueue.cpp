/*
 * Collects messages under one mutex and delivers them in batches: a drain takes the whole queue at
 * once, then runs the handler with the mutex released.
 */
#include "engine/native/NativeMessageQueue.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::native {

void NativeMessageQueue::post(NativeMessage m) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(m));
}

size_t NativeMessageQueue::drain(const std::function<void(const NativeMessage&)>& handler) {
  std::deque<NativeMessage> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short and lets a handler call post() without deadlocking on the
    // non-recursive mutex.
    batch.swap(queue_);
  }
  for (const auto& m : batch) {
    try {
      handler(m);
    } catch (const std::exception& e) {
      log::error("native message " + m.receiver + "." + m.method + " failed: " + e.what());
    } catch (...) {
      log::error("native message " + m.receiver + "." + m.method + " failed");
    }
  }
  return batch.size();
}

size_t NativeMessageQueue::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

MessageSink NativeMessageQueue::sink() {
  // Captures this, so the queue must outlive every copy of the sink.
  return [this](NativeMessage m) { post(std::move(m)); };
}

}  // namespace engine::native
