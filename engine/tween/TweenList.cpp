// The list of running tweens: tracking new ones, the next due event, killing, and the tween phase.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Due.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenBody.h"

namespace engine {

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

}  // namespace

namespace detail {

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

}  // namespace detail

using detail::killBody;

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
