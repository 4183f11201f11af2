#pragma once
// Private to the tween files: the body every tween and sequence shares, and
// the calls of the list of running tweens.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Due.h"
#include "engine/core/Guarded.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {

// Sums of float frame deltas land a hair off whole durations.
inline constexpr double kEps = 1e-5;
inline constexpr std::uint64_t kNoSkip = std::numeric_limits<std::uint64_t>::max();

struct TweenBody {
  virtual ~TweenBody() = default;

  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  std::function<void()> completeFn;
  bool started = false, done = false, killed = false, inSequence = false;
  double time = 0;  // local clock, delay included
  int lastLoop = -1;
  std::uint64_t skipFrame = kNoSkip;

  virtual double loopDuration() const = 0;
  virtual bool alive() const { return true; }
  virtual void capture() {}
  virtual void applyProgress(double loopTime) = 0;
  // Sequences: bring children to the end of a loop, and back to the start.
  virtual void endLoop() {}
  virtual void rewind() {}
  virtual bool targets(const Node*) const { return false; }
  virtual void killChildren() {}

  bool running() const { return !done && !killed; }

  // The first local time after t at which this does more than move: it
  // reads its start values (its delay is over) or it completes. Looping
  // without end it never completes, and its loops only move.
  virtual double nextEvent(double t) const {
    if (t + kEps < delay) return delay;
    if (loops > 0) {
      const double end = delay + loopDuration() * loops;
      if (t + kEps < end) return end;
    }
    return Due::kNever;
  }

  void complete() {
    done = true;
    if (completeFn) guarded("tween completion", completeFn);
  }

  void enterLoop(int index) {
    if (index == lastLoop) return;
    if (lastLoop >= 0) {
      endLoop();
      rewind();
    }
    lastLoop = index;
  }

  void applyLoop(int index, double loopTime) {
    double d = loopDuration();
    bool backwards = loopType == LoopType::Yoyo && index % 2 == 1;
    applyProgress(backwards ? d - loopTime : loopTime);
  }

  // Moves the local clock to t.
  void renderAt(double t) {
    if (!running()) return;
    if (!alive()) {
      killed = true;  // its node is gone: end silently
      killChildren();
      return;
    }
    time = t;
    double rel = t - delay;
    if (rel < -kEps) return;
    if (!started) {
      started = true;
      capture();
    }
    double d = loopDuration();
    if (d <= kEps) {
      applyProgress(d);
      complete();
      return;
    }
    if (loops > 0 && rel >= d * loops - kEps) {
      enterLoop(loops - 1);
      applyLoop(loops - 1, d);
      endLoop();
      complete();
      return;
    }
    int index = int(std::floor((rel + kEps) / d));
    enterLoop(index);
    applyLoop(index, std::max(0.0, rel - index * d));
  }

  // A sequence that restarts plays its children again from their start.
  void resetForReplay() {
    if (killed) return;
    done = false;
    lastLoop = -1;
    time = 0;
    if (started && alive()) applyProgress(0);
  }

  double totalDuration() const { return delay + loopDuration() * std::max(loops, 1); }
};

// Puts a new tween or sequence on the list of running ones.
void track(const std::shared_ptr<TweenBody>& body);
// Stops it where it is; with complete, first jumps to the end and runs its
// completion callback.
void killBody(TweenBody& b, bool complete);

}  // namespace detail

}  // namespace engine
