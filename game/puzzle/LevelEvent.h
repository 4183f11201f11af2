#pragma once
// A multicast event of parameterless callbacks. add answers an id for
// remove; raising calls every callback in the order added, on a copy of the
// list, so a callback may add or remove others.
#include <functional>
#include <utility>
#include <vector>

class LevelEvent {
 public:
  using Callback = std::function<void()>;
  int add(Callback cb) {
    int id = nextId_++;
    callbacks_.emplace_back(id, std::move(cb));
    return id;
  }
  void remove(int id) {
    std::erase_if(callbacks_, [id](const auto& e) { return e.first == id; });
  }
  void raise() const {
    auto copy = callbacks_;
    for (auto& [id, cb] : copy)
      if (cb) cb();
  }
  std::size_t size() const { return callbacks_.size(); }

 private:
  std::vector<std::pair<int, Callback>> callbacks_;
  int nextId_ = 1;
};
