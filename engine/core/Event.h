#pragma once
// A list of listeners (button clicks, value changes, a level's victory).
// Invoking runs a snapshot, so listeners may add or remove listeners; an
// exception in one is logged and the others still run.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  // Returns an id for removeListener.
  int addListener(Listener fn) {
    int id = next_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void removeListener(int id) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  void invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& e : copy) {
      if (!e.fn) continue;
      try {
        e.fn(args...);
      } catch (const std::exception& ex) {
        log::error(std::string("exception in a listener: ") + ex.what());
      }
    }
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int next_ = 1;
};

}  // namespace engine
