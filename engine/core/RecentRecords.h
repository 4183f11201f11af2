#pragma once
// A record that a long session keeps adding to (calls, events): only the
// newest entries are kept, so memory stays bounded however long the game runs.
// Every entry has an index of the run, 0 for the first one ever added, that
// stays its own when older entries are let go: a reader that asks for the
// entries since index i keeps counting from the first entry of the run, and
// an index already let go answers from the oldest entry kept.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class RecentRecords {
 public:
  // About a few hours of a player's session for the game's records.
  static constexpr std::size_t kDefaultKeep = 10000;

  explicit RecentRecords(std::size_t keep = kDefaultKeep) : keep_(std::max<std::size_t>(keep, 1)) {}

  // Adds an entry (it gets index count() - 1), letting the oldest go past the bound.
  T& add(T entry) {
    kept_.push_back(std::move(entry));
    while (kept_.size() > keep_) {
      kept_.pop_front();
      ++dropped_;
    }
    return kept_.back();
  }

  // The entries kept, oldest first.
  const std::deque<T>& kept() const { return kept_; }
  // Entries ever added: the index the next one gets.
  std::size_t count() const { return dropped_ + kept_.size(); }
  // The index of the oldest entry kept.
  std::size_t firstIndex() const { return dropped_; }
  std::size_t keep() const { return keep_; }

  // The entry of a run index; null when it was let go or is not there yet.
  T* find(std::size_t index) {
    if (index < dropped_ || index >= count()) return nullptr;
    return &kept_[index - dropped_];
  }

  // The place in kept() of the first entry at or after a run index.
  std::size_t placeOf(std::size_t index) const {
    return index <= dropped_ ? 0 : std::min(index - dropped_, kept_.size());
  }

  // The entries from a run index on, oldest first.
  std::vector<T> since(std::size_t index) const {
    return {kept_.begin() + std::ptrdiff_t(placeOf(index)), kept_.end()};
  }

  // Empty, counting from 0 again.
  void clear() {
    kept_.clear();
    dropped_ = 0;
  }

 private:
  std::size_t keep_;
  std::size_t dropped_ = 0;  // entries let go, oldest first
  std::deque<T> kept_;
};

}  // namespace engine
