#pragma once
// The one instance of a plain manager (the cash account service and the
// like), made on first use. Creation is double-checked under a lock so that
// a first use from two threads still makes exactly one instance.
#include <atomic>
#include <mutex>

template <class T>
class Singleton {
 public:
  static T* This() {
    T* p = _instance.load(std::memory_order_acquire);
    if (!p) {
      std::lock_guard<std::mutex> lock(mutex);
      p = _instance.load(std::memory_order_relaxed);
      if (!p) {
        p = new T();  // lives for the whole run
        _instance.store(p, std::memory_order_release);
      }
    }
    return p;
  }

 protected:
  Singleton() = default;

 private:
  static inline std::atomic<T*> _instance{nullptr};
  static inline std::mutex mutex;
};
