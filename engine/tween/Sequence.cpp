// Sequences: tweens and callbacks on one timeline, and the Sequence handle.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Due.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenBody.h"

namespace engine {

using detail::kEps;
using detail::kNoSkip;
using detail::killBody;
using detail::track;
using detail::TweenBody;

namespace {

// A point on a sequence's timeline.
struct CallbackTween : TweenBody {
  // Takes no time and draws nothing; the callback itself is kept in completeFn.
  double loopDuration() const override { return 0; }
  void applyProgress(double) override {}
};

// Child times count from the start of a loop, and a child's own clock is the loop's time less its
// at. end is the length of one loop and may lie beyond the last child, as after appendInterval.
struct SequenceBody : TweenBody {
  struct Child {
    double at;
    std::shared_ptr<TweenBody> body;
  };
  std::vector<Child> children;  // ordered by start time, then by insertion
  double end = 0;

  void add(double at, std::shared_ptr<TweenBody> child) {
    // An endless child would give the sequence no finite end.
    if (child->loops < 0) {
      log::warning("tween: a tween without end inside a sequence plays once");
      child->loops = 1;
    }
    child->inSequence = true;
    child->skipFrame = kNoSkip;
    end = std::max(end, at + child->totalDuration());
    // upper_bound goes past equal start times, so children that start together stay in the order
    // they were added.
    auto pos = std::upper_bound(children.begin(), children.end(), at,
                                [](double t, const Child& c) { return t < c.at; });
    children.insert(pos, Child{at, std::move(child)});
  }

  double loopDuration() const override { return end; }
  // Its children's starts, callbacks and ends, in the loop under way, and
  // the end of that loop (the children start over, or it completes).
  double nextEvent(double t) const override {
    // An empty or zero-length sequence would divide by zero below.
    if (end <= kEps) return TweenBody::nextEvent(t);
    // With delay 1, end 2 and t 3.5, index is 1, loopStart 3 and local 0.5, and the loop ends at
    // 5. kEps moves a time that rounding left just short of a boundary into the next loop.
    const int index = int(std::floor((std::max(t - delay, 0.0) + kEps) / end));
    if (loops > 0 && index >= loops) return Due::kNever;
    const double loopStart = delay + index * end;
    const double local = t - loopStart;
    double best = loopStart + end;
    for (auto& c : children) {
      const double e = c.body->nextEvent(local - c.at);
      // The child's answer is in its own time and is shifted back: in that loop, a child at 0.5
      // with an event at 1 gives 3 + 0.5 + 1 = 4.5.
      if (e != Due::kNever) best = std::min(best, loopStart + c.at + e);
    }
    return best;
  }
  // t is time within the loop, so a child that has not started gets a negative time. Later
  // starters render last, and their result stands where two children change the same thing.
  void applyProgress(double t) override {
    for (auto& c : children) c.body->renderAt(t - c.at);
  }
  // Brings the children to the exact end of the loop, wherever the last render stopped.
  void endLoop() override {
    for (auto& c : children) c.body->renderAt(end - c.at);
  }
  void rewind() override {
    // Runs backwards, so the child that renders first is reset last.
    for (auto it = children.rbegin(); it != children.rend(); ++it) it->body->resetForReplay();
  }
  bool targets(const Node* n) const override {
    for (auto& c : children)
      if (c.body->targets(n)) return true;
    return false;
  }
  void killChildren() override {
    for (auto& c : children) c.body->killed = true;
  }
};

}  // namespace

Sequence Sequence::create() {
  auto b = std::make_shared<SequenceBody>();
  track(b);
  return Sequence(b);
}

// The cast is unchecked, so a Sequence must hold a body made by create().
static SequenceBody* seq(const std::shared_ptr<TweenBody>& b) { return static_cast<SequenceBody*>(b.get()); }

// A tween that is empty, already placed or this sequence itself is ignored, and the chain goes on.
// A negative start becomes 0.
Sequence& Sequence::insert(float at, Tween t) {
  if (!body_ || !t.body_) return *this;
  if (t.body_->inSequence || t.body_.get() == body_.get()) {
    log::warning("tween: a tween can belong to one sequence only");
    return *this;
  }
  seq(body_)->add(std::max(at, 0.0f), t.body_);
  return *this;
}
Sequence& Sequence::append(Tween t) { return body_ ? insert(float(seq(body_)->end), std::move(t)) : *this; }
// Adds no child, only moves end: after a 1 s tween and a 0.5 s interval, the next append starts at
// 1.5.
Sequence& Sequence::appendInterval(float s) {
  if (body_) seq(body_)->end += std::max(s, 0.0f);
  return *this;
}
// A callback placed after the current end lengthens the sequence up to it.
Sequence& Sequence::insertCallback(float at, std::function<void()> cb) {
  if (!body_) return *this;
  auto c = std::make_shared<CallbackTween>();
  c->completeFn = std::move(cb);
  seq(body_)->add(std::max(at, 0.0f), c);
  return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> cb) {
  return body_ ? insertCallback(float(seq(body_)->end), std::move(cb)) : *this;
}
Sequence& Sequence::setDelay(float s) {
  if (body_) body_->delay = std::max(s, 0.0f);
  return *this;
}
Sequence& Sequence::setLoops(int loops, LoopType type) {
  if (!body_) return *this;
  if (type == LoopType::Yoyo) log::warning("tween: sequences loop by restarting");
  // Any negative count means endless and is stored as -1; 0 becomes 1.
  body_->loops = loops < 0 ? -1 : std::max(loops, 1);
  body_->loopType = LoopType::Restart;
  return *this;
}
Sequence& Sequence::onComplete(std::function<void()> cb) {
  if (body_) body_->completeFn = std::move(cb);
  return *this;
}
void Sequence::kill(bool complete) {
  if (body_) killBody(*body_, complete);
}
bool Sequence::active() const { return body_ && body_->running(); }
bool Sequence::finished() const { return body_ && body_->done; }
// The length of one loop, without the delay or repeats.
float Sequence::duration() const { return body_ ? float(body_->loopDuration()) : 0.0f; }
float Sequence::elapsed() const { return body_ ? float(body_->time) : 0.0f; }

}  // namespace engine
