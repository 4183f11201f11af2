#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Due.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Sums of float frame deltas land a hair off whole durations.
constexpr double kEps = 1e-5;
constexpr std::uint64_t kNoSkip = std::numeric_limits<std::uint64_t>::max();

template <class F>
void guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::error(std::string("exception in tween ") + what + ": " + e.what());
  } catch (...) {
    log::error(std::string("exception in tween ") + what);
  }
}
}  // namespace

namespace detail {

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
    if (completeFn) guarded("completion", completeFn);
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

}  // namespace detail

using detail::TweenBody;

namespace {

struct Manager {
  std::vector<std::shared_ptr<TweenBody>> running;
  std::uint64_t lastTickFrame = 0;
  bool hooked = false;
};
Manager& manager() {
  static Manager m;
  return m;
}

// The game time of the next tween event (see nextEvent).
double earliestEvent() {
  const double now = Time::timePrecise();
  double best = Due::kNever;
  for (auto& b : manager().running) {
    if (!b->running() || b->inSequence) continue;
    const double e = b->nextEvent(b->time);
    if (e != Due::kNever) best = std::min(best, now + (e - b->time));
  }
  return best;
}

void track(const std::shared_ptr<TweenBody>& body) {
  Manager& m = manager();
  if (!m.hooked) {
    m.hooked = true;
    Engine::addHook(Phase::Tweens, [] { Tweens::tick(Time::deltaTime()); });
    Due::addSource(earliestEvent);
    Engine::addResetHook([] {
      Tweens::killAll();
      manager().lastTickFrame = 0;  // frame numbers start over
    });
  }
  // Made during a frame whose tween phase is still to come: it starts moving
  // in the next frame, as one made between frames does.
  if (m.lastTickFrame != Time::frameCount()) body->skipFrame = Time::frameCount();
  m.running.push_back(body);
}

enum class Property { Position, LocalPosition, Scale };

struct NodeTween : TweenBody {
  NodeRef node;
  Property property;
  bool axis[3];
  Vec3 from, to;
  float length;

  NodeTween(Node* n, Property p, Vec3 target, float d, bool x, bool y, bool z)
      : node(n), property(p), axis{x, y, z}, to(target), length(std::max(d, 0.0f)) {}

  Vec3 read(Node* n) const {
    switch (property) {
      case Property::Position: return n->position();
      case Property::LocalPosition: return n->localPosition;
      case Property::Scale: return n->localScale;
    }
    return {};
  }
  void write(Node* n, Vec3 v) const {
    switch (property) {
      case Property::Position: n->setPosition(v); break;
      case Property::LocalPosition: n->localPosition = v; break;
      case Property::Scale: n->localScale = v; break;
    }
  }

  double loopDuration() const override { return length; }
  bool alive() const override { return node.get() != nullptr; }
  void capture() override { from = read(node.get()); }
  void applyProgress(double t) override {
    Node* n = node.get();
    if (!n) return;
    float e = length > 0 ? evaluateEase(ease, float(t / length)) : 1.0f;
    Vec3 v = read(n);
    if (axis[0]) v.x = from.x + (to.x - from.x) * e;
    if (axis[1]) v.y = from.y + (to.y - from.y) * e;
    if (axis[2]) v.z = from.z + (to.z - from.z) * e;
    write(n, v);
  }
  bool targets(const Node* n) const override { return node.get() == n; }
};

struct ValueTween : TweenBody {
  float from, to, length;
  std::function<void(float)> set;
  bool linked;
  NodeRef link;

  ValueTween(float a, float b, float d, std::function<void(float)> s, Node* l)
      : from(a), to(b), length(std::max(d, 0.0f)), set(std::move(s)), linked(l != nullptr), link(l) {}
  double loopDuration() const override { return length; }
  bool alive() const override { return !linked || link.get() != nullptr; }
  void applyProgress(double t) override {
    float e = length > 0 ? evaluateEase(ease, float(t / length)) : 1.0f;
    if (set) guarded("setter", [&] { set(from + (to - from) * e); });
  }
  bool targets(const Node* n) const override { return linked && link.get() == n; }
};

// A point on a sequence's timeline.
struct CallbackTween : TweenBody {
  double loopDuration() const override { return 0; }
  void applyProgress(double) override {}
};

struct SequenceBody : TweenBody {
  struct Child {
    double at;
    std::shared_ptr<TweenBody> body;
  };
  std::vector<Child> children;  // ordered by start time, then by insertion
  double end = 0;

  void add(double at, std::shared_ptr<TweenBody> child) {
    if (child->loops < 0) {
      log::warning("tween: a tween without end inside a sequence plays once");
      child->loops = 1;
    }
    child->inSequence = true;
    child->skipFrame = kNoSkip;
    end = std::max(end, at + child->totalDuration());
    auto pos = std::upper_bound(children.begin(), children.end(), at,
                                [](double t, const Child& c) { return t < c.at; });
    children.insert(pos, Child{at, std::move(child)});
  }

  double loopDuration() const override { return end; }
  // Its children's starts, callbacks and ends, in the loop under way, and
  // the end of that loop (the children start over, or it completes).
  double nextEvent(double t) const override {
    if (end <= kEps) return TweenBody::nextEvent(t);
    const int index = int(std::floor((std::max(t - delay, 0.0) + kEps) / end));
    if (loops > 0 && index >= loops) return Due::kNever;
    const double loopStart = delay + index * end;
    const double local = t - loopStart;
    double best = loopStart + end;
    for (auto& c : children) {
      const double e = c.body->nextEvent(local - c.at);
      if (e != Due::kNever) best = std::min(best, loopStart + c.at + e);
    }
    return best;
  }
  void applyProgress(double t) override {
    for (auto& c : children) c.body->renderAt(t - c.at);
  }
  void endLoop() override {
    for (auto& c : children) c.body->renderAt(end - c.at);
  }
  void rewind() override {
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

void killBody(TweenBody& b, bool complete) {
  if (!b.running()) return;
  if (complete) {
    if (b.alive()) {
      if (!b.started) {
        b.started = true;
        b.capture();
      }
      int last = b.loops > 0 ? b.loops - 1 : std::max(b.lastLoop, 0);
      b.enterLoop(last);
      b.applyLoop(last, b.loopDuration());
      b.endLoop();
      b.complete();
    }
  }
  b.killed = true;
  b.killChildren();
}

}  // namespace

// ---- Tween ----

// Every node tween is made and tracked the same way.
static std::shared_ptr<NodeTween> nodeTween(Node* n, Property p, Vec3 to, float d, bool x, bool y, bool z) {
  auto b = std::make_shared<NodeTween>(n, p, to, d, x, y, z);
  track(b);
  return b;
}

Tween Tween::move(Node* n, Vec3 to, float d) {
  return Tween(nodeTween(n, Property::Position, to, d, true, true, true));
}
Tween Tween::moveX(Node* n, float to, float d) {
  return Tween(nodeTween(n, Property::Position, Vec3{to, 0, 0}, d, true, false, false));
}
Tween Tween::moveY(Node* n, float to, float d) {
  return Tween(nodeTween(n, Property::Position, Vec3{0, to, 0}, d, false, true, false));
}
Tween Tween::localMove(Node* n, Vec3 to, float d) {
  return Tween(nodeTween(n, Property::LocalPosition, to, d, true, true, true));
}
Tween Tween::localMoveX(Node* n, float to, float d) {
  return Tween(nodeTween(n, Property::LocalPosition, Vec3{to, 0, 0}, d, true, false, false));
}
Tween Tween::localMoveY(Node* n, float to, float d) {
  return Tween(nodeTween(n, Property::LocalPosition, Vec3{0, to, 0}, d, false, true, false));
}
Tween Tween::scale(Node* n, Vec3 to, float d) {
  return Tween(nodeTween(n, Property::Scale, to, d, true, true, true));
}
Tween Tween::scale(Node* n, float uniform, float d) { return scale(n, Vec3{uniform, uniform, uniform}, d); }
Tween Tween::scaleX(Node* n, float to, float d) {
  return Tween(nodeTween(n, Property::Scale, Vec3{to, 0, 0}, d, true, false, false));
}
Tween Tween::scaleY(Node* n, float to, float d) {
  return Tween(nodeTween(n, Property::Scale, Vec3{0, to, 0}, d, false, true, false));
}
Tween Tween::scaleZ(Node* n, float to, float d) {
  return Tween(nodeTween(n, Property::Scale, Vec3{0, 0, to}, d, false, false, true));
}
Tween Tween::value(float from, float to, float d, std::function<void(float)> set, Node* link) {
  auto b = std::make_shared<ValueTween>(from, to, d, std::move(set), link);
  track(b);
  return Tween(b);
}

Tween& Tween::setDelay(float s) {
  if (body_) body_->delay = std::max(s, 0.0f);
  return *this;
}
Tween& Tween::setEase(Ease e) {
  if (body_) body_->ease = e;
  return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
  if (body_) {
    body_->loops = loops < 0 ? -1 : std::max(loops, 1);
    body_->loopType = type;
  }
  return *this;
}
Tween& Tween::onComplete(std::function<void()> cb) {
  if (body_) body_->completeFn = std::move(cb);
  return *this;
}
void Tween::kill(bool complete) {
  if (body_) killBody(*body_, complete);
}
bool Tween::active() const { return body_ && body_->running(); }
bool Tween::finished() const { return body_ && body_->done; }
float Tween::duration() const { return body_ ? float(body_->loopDuration()) : 0.0f; }
float Tween::elapsed() const { return body_ ? float(body_->time) : 0.0f; }

// ---- Sequence ----

Sequence Sequence::create() {
  auto b = std::make_shared<SequenceBody>();
  track(b);
  return Sequence(b);
}

static SequenceBody* seq(const std::shared_ptr<TweenBody>& b) { return static_cast<SequenceBody*>(b.get()); }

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
Sequence& Sequence::appendInterval(float s) {
  if (body_) seq(body_)->end += std::max(s, 0.0f);
  return *this;
}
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
float Sequence::duration() const { return body_ ? float(body_->loopDuration()) : 0.0f; }
float Sequence::elapsed() const { return body_ ? float(body_->time) : 0.0f; }

// ---- Tweens ----

std::size_t Tweens::count() {
  std::size_t n = 0;
  for (auto& b : manager().running)
    if (b->running() && !b->inSequence) ++n;
  return n;
}

int Tweens::killTweensOf(Node* node, bool complete) {
  int n = 0;
  auto copy = manager().running;
  for (auto& b : copy)
    if (b->running() && !b->inSequence && b->targets(node)) {
      killBody(*b, complete);
      ++n;
    }
  return n;
}

void Tweens::killAll() {
  for (auto& b : manager().running) {
    b->killed = true;
    b->killChildren();
  }
  manager().running.clear();
}

void Tweens::tick(float dt) {
  Manager& m = manager();
  std::uint64_t frame = Time::frameCount();
  m.lastTickFrame = frame;
  // Copy: callbacks may make or kill tweens.
  auto copy = m.running;
  for (auto& b : copy) {
    if (!b->running() || b->inSequence) continue;
    if (b->skipFrame == frame) continue;
    b->renderAt(b->time + dt);
  }
  std::erase_if(m.running, [](const std::shared_ptr<TweenBody>& b) { return !b->running() || b->inSequence; });
}

}  // namespace engine
