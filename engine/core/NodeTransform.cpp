// A node's transform: local and world positions, rotation and scale along the parent chain.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

static float radians(float deg) { return deg * float(std::numbers::pi) / 180.0f; }

// Each level scales, then turns, then moves the point, and passes it to the parent. With scale 2,
// a turn of 90 degrees and position {10, 5}, the point {1, 0} becomes {2, 0}, then {0, 2}, then
// {10, 7}.
Vec3 Node::transformPoint(Vec3 p) const {
  const Node* n = this;
  while (n) {
    float r = radians(n->localRotation.z);
    float sx = p.x * n->localScale.x, sy = p.y * n->localScale.y, sz = p.z * n->localScale.z;
    float c = std::cos(r), s = std::sin(r);
    p = Vec3{sx * c - sy * s, sx * s + sy * c, sz} + n->localPosition;
    n = n->parent_;
  }
  return p;
}

Vec3 Node::inverseTransformPoint(Vec3 world) const {
  // Undo the chain from the root down to this node.
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
  Vec3 p = world;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node* n = *it;
    // The steps of transformPoint in reverse order: {10, 7} goes back to {0, 2}, {2, 0} and {1,
    // 0}.
    p = p - n->localPosition;
    float r = -radians(n->localRotation.z);
    float c = std::cos(r), s = std::sin(r);
    Vec3 q{p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    // A scale of 0 flattens its axis and cannot be undone, so that coordinate becomes 0 instead of
    // infinite.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    p = {safeDiv(q.x, n->localScale.x), safeDiv(q.y, n->localScale.y), safeDiv(q.z, n->localScale.z)};
  }
  return p;
}

// Goes through the parent only, because a node's own turn and scale do not move its origin.
Vec3 Node::position() const { return parent_ ? parent_->transformPoint(localPosition) : localPosition; }

void Node::setPosition(Vec3 world) {
  localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float Node::rotationZ() const {
  float r = 0;
  for (const Node* n = this; n; n = n->parent_) r += n->localRotation.z;
  return r;
}

void Node::setRotationZ(float worldDegrees) {
  localRotation.z = worldDegrees - (parent_ ? parent_->rotationZ() : 0.0f);
}

// Multiplies axis by axis and ignores rotation, so a parent's x scale counts towards x even if the
// node is turned by 90 degrees.
Vec3 Node::lossyScale() const {
  Vec3 s{1, 1, 1};
  for (const Node* n = this; n; n = n->parent_)
    s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
  return s;
}

}  // namespace engine
