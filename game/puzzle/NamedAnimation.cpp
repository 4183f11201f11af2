/*
 * Play applies a state's visibility and starting scale, then either starts a routine that grows
 * the node frame by frame or jumps straight to the final scale.
 */
#include "game/puzzle/NamedAnimation.h"

#include "engine/core/Due.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/core/Debug_ger.h"

namespace {
engine::Routine grow(engine::NodeRef ref, NamedAnimation::State s) {
  float t = 0;
  while (t < s.seconds) {
    engine::Due::note(engine::Time::timePrecise() + (s.seconds - t));
    co_await engine::anyLaterFrame();
    engine::Node* n = ref.get();
    if (!n) co_return;
    t += engine::Time::deltaTime();
    // Held at 1 on the last step, so the node ends at scaleTo however long the frame was.
    const float k = t >= s.seconds ? 1.f : t / s.seconds;
    // Eases out: halfway through, k = 0.5 gives e = 0.75, so growth from 1 to 2 stands at 1.75.
    const float e = 1 - (1 - k) * (1 - k);
    const float v = s.scaleFrom + (s.scaleTo - s.scaleFrom) * e;
    n->localScale = {v, v, 1};
  }
}
}  // namespace

void NamedAnimation::Play(const std::string& name) {
  auto it = states.find(name);
  if (it == states.end()) {
    Debug_ger::LogWarning("NamedAnimation: no state " + name + " on " + node()->name());
    return;
  }
  current_ = name;
  const State s = it->second;
  engine::Node* n = node();
  n->setActive(s.active);
  n->localScale = {s.scaleFrom, s.scaleFrom, 1};
  if (s.active && s.seconds > 0) engine::Routines::start(n, grow(engine::NodeRef(n), s));
  else n->localScale = {s.scaleTo, s.scaleTo, 1};
}
