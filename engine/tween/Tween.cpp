// The tweens of a node's position or scale and of a plain value, and the Tween handle.
#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/tween/TweenBody.h"

namespace engine {

using detail::TweenBody;

namespace {

enum class Property { Position, LocalPosition, Scale };

// The node is held through a NodeRef, so once it is destroyed get() returns null, alive() turns
// false and renderAt ends the tween silently.
struct NodeTween : TweenBody {
  NodeRef node;
  Property property;
  // Only marked axes are written. The zeros that moveX and its like put in the other components of
  // the target are never used.
  bool axis[3];
  Vec3 from, to;
  float length;

  // A negative duration becomes 0, which renderAt plays as a jump to the end followed by
  // completion.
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
  // Runs once, when the delay is over or when a kill with complete comes first. Both callers check
  // alive() before it, so the node is not null here. A replay inside a sequence keeps these start
  // values.
  void capture() override { from = read(node.get()); }
  void applyProgress(double t) override {
    Node* n = node.get();
    if (!n) return;
    // t runs from 0 to length within one loop, and backwards in a yoyo's odd loops. With linear
    // easing, from 10 to 30 over 2 s, t 0.5 gives e 0.25 and the value 15. A zero length skips the
    // division and takes the end value.
    float e = length > 0 ? evaluateEase(ease, float(t / length)) : 1.0f;
    // Starting from the current value leaves unmarked axes as they are, so a moveX and a moveY can
    // run on one node together.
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
  // Kept apart from link because a null reference alone cannot tell "no link given", which runs
  // on, from "link destroyed", which ends the tween.
  bool linked;
  NodeRef link;

  ValueTween(float a, float b, float d, std::function<void(float)> s, Node* l)
      : from(a), to(b), length(std::max(d, 0.0f)), set(std::move(s)), linked(l != nullptr), link(l) {}
  double loopDuration() const override { return length; }
  bool alive() const override { return !linked || link.get() != nullptr; }
  void applyProgress(double t) override {
    float e = length > 0 ? evaluateEase(ease, float(t / length)) : 1.0f;
    if (set) guarded("tween setter", [&] { set(from + (to - from) * e); });
  }
  bool targets(const Node* n) const override { return linked && link.get() == n; }
};

}  // namespace

using detail::killBody;
using detail::track;

// Every node tween is made and tracked the same way.
static std::shared_ptr<NodeTween> nodeTween(Node* n, Property p, Vec3 to, float d, bool x, bool y, bool z) {
  // The running list shares ownership of the body, so the tween plays on after the caller drops
  // its handle.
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
  // The body's clock includes the delay: with a delay of 0.5, time 0.75 is 0.25 into the first
  // loop.
  if (body_) body_->delay = std::max(s, 0.0f);
  return *this;
}
Tween& Tween::setEase(Ease e) {
  if (body_) body_->ease = e;
  return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
  if (body_) {
    // Any negative count becomes -1 and 0 becomes 1, so renderAt's last loop index, loops - 1, is
    // never negative for a finite tween.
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
  // killBody ignores a body that is finished or killed, so a second kill cannot run the completion
  // callback again.
  if (body_) killBody(*body_, complete);
}
bool Tween::active() const { return body_ && body_->running(); }
// Also true after a kill with complete on a living node, since that goes through complete().
bool Tween::finished() const { return body_ && body_->done; }
float Tween::duration() const { return body_ ? float(body_->loopDuration()) : 0.0f; }
// May pass the total: a 1 s tween at 0.99 advanced by 0.02 reports 1.01.
float Tween::elapsed() const { return body_ ? float(body_->time) : 0.0f; }

}  // namespace engine
