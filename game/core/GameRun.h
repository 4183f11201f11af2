#pragma once
// One owner for the state of a game run. The app makes one run for the life
// of the process; the test harness makes one per test. Every manager the game
// reaches through This() / Instance(), and every piece of run state kept
// behind a function (the scheduler's keys, the analytics record, the message
// queue, ...), is an object the current run holds: made on first use,
// destroyed with the run, newest first. Ending or resetting the run therefore
// puts all of them back at once, so runs, tests and scene loads never inherit
// each other's state.
//
// The game's public static run fields (UserData's run fields, AD's switches,
// Sound's saved pause, the loaded name lists) keep their names and syntax;
// the run puts them back to their start values when it begins and when it
// ends, from the one list in GameRun.cpp.
//
// Adding a manager: derive it from Singleton<T>, SceneSingleton<T> or
// Zt::Extend::MonoSingleton<T, V> and its instance lives in the run; nothing
// else to write. Other run state: keep it in a struct S and reach it with
// GameRun::current().get<S>(). A new public static field: add its reset to
// the list in GameRun.cpp. docs/architecture.md says more.
//
// Scene singletons are components: their node belongs to the world. The run
// holds their registration; when the run ends it destroys the holder nodes
// still alive, so a next run starts without them.
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class GameRun {
 public:
  // Becomes the current run; the one current before comes back when this
  // one ends.
  GameRun();
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // The current run. Code that runs outside any run (a benchmark, a tool)
  // gets a process-wide run made on first use.
  static GameRun& current();
  // The current run, or nullptr when none was made: for state that is
  // dying and must not make a run to forget itself in.
  static GameRun* active();

  // The object of type S this run holds, made with S's default constructor
  // on first use.
  template <class S>
  S& get() {
    return *obtain<S>([] { return std::make_shared<S>(); });
  }
  // The same, made by `make()` (answering a std::shared_ptr<S>); nullptr
  // while make answers null.
  template <class S, class Make>
  S* obtain(Make make) {
    std::lock_guard lock(lock_);  // (recursive: a constructor may ask for more)
    const std::size_t slot = slotOf<S>();
    if (slot >= held_.size()) held_.resize(slot + 1);
    if (!held_[slot]) {
      std::shared_ptr<S> made = make();
      // The constructor may have asked for S itself; keep the first.
      if (made && !held_[slot]) {
        held_[slot] = made;
        order_.push_back(slot);
      }
    }
    return static_cast<S*>(held_[slot].get());
  }
  // The object of type S if this run holds one, without making it.
  template <class S>
  S* find() {
    std::lock_guard lock(lock_);
    const std::size_t slot = slotOf<S>();
    return slot < held_.size() ? static_cast<S*>(held_[slot].get()) : nullptr;
  }
  // Destroys the object of type S now (a later get makes a fresh one).
  template <class S>
  void drop() {
    dropSlot(slotOf<S>());
  }

  // Destroys everything the run holds (newest first) and resets the static
  // run fields: the same object then serves as a fresh run.
  void reset();

 private:
  static std::size_t nextSlot();
  template <class S>
  static std::size_t slotOf() {
    static const std::size_t slot = nextSlot();
    return slot;
  }
  void dropSlot(std::size_t slot);
  void clearHeld();

  std::recursive_mutex lock_;
  std::vector<std::shared_ptr<void>> held_;  // by slot
  std::vector<std::size_t> order_;           // slots in the order they were made
  GameRun* previous_ = nullptr;
};
