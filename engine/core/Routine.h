#pragma once
// Frame-driven routines as C++20 coroutines, hosted on a node:
//
//   engine::Routine blink(engine::NodeRef icon, float period) {
//     for (;;) { co_await engine::wait(period); ... }
//   }
//   engine::Routines::start(host, blink(icon, 0.5f));
//
// A routine runs at once up to its first co_await, then resumes in the routine
// phase of later frames. It ends silently (without running further) when its
// host is deactivated or destroyed. An exception thrown inside it is logged and
// ends that routine only.
//
// Write routines as functions that take their inputs by value: a coroutine
// lambda's captures die with the lambda, its parameters live in the routine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Node;

class Routine {
 public:
  struct WaitState {
    enum Kind { None, Frame, AnyFrame, GameTime, RealTime, Until } kind = None;
    double until = 0;
    std::function<bool()> predicate;
    std::uint64_t notBeforeFrame = 0;
  };
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

namespace detail {
void setWait(Routine::Handle h, Routine::WaitState::Kind kind, double seconds, std::function<bool()> pred);
}

// Awaitable: resumes in a later frame, once its condition holds.
struct RoutineWait {
  Routine::WaitState::Kind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::setWait(h, kind, seconds, std::move(predicate)); }
  void await_resume() const noexcept {}
};

// Game-time seconds (0 still waits for a later frame).
inline RoutineWait wait(double seconds) { return {Routine::WaitState::GameTime, seconds, {}}; }
// Real seconds (uptime).
inline RoutineWait waitRealtime(double seconds) { return {Routine::WaitState::RealTime, seconds, {}}; }
inline RoutineWait nextFrame() { return {Routine::WaitState::Frame, 0, {}}; }
// A later frame, whichever comes: for a routine that moves something by the
// time the frames take and notes when it ends (Due::note). A run that jumps
// over idle time lands no frame for it, as it does for nextFrame().
inline RoutineWait anyLaterFrame() { return {Routine::WaitState::AnyFrame, 0, {}}; }
// Tested once per frame, from the next frame on.
inline RoutineWait waitUntil(std::function<bool()> predicate) {
  return {Routine::WaitState::Until, 0, std::move(predicate)};
}

using RoutineId = std::uint64_t;

namespace Routines {
// Starts r under host (nullptr: a routine no host bounds). Returns 0 when the
// host is inactive or destroyed: then the routine does not run at all.
RoutineId start(Node* host, Routine r);
// Stops the routine only if it runs under host; answers whether it did.
bool stop(Node* host, RoutineId id);
void stopAll(Node* host);
bool running(RoutineId id);
std::size_t count();
// The routine phase of the frame loop.
void tick();
void clear();
}  // namespace Routines

}  // namespace engine
