/*
 * Works out UI rectangles from their parents and keeps each node's localPosition in step when
 * geometry changes. A setter that alters geometry first has the subtree record its reference
 * points, then changes its fields, then walks down moving each child by the distance its reference
 * point shifted. Sizes are computed on request, climbing through the parents, and cached against
 * the node structure stamp and one geometry stamp shared by all rectangles.
 */
#include "engine/ui/UiRect.h"

#include <bit>
#include <cstdint>

namespace engine::ui {

namespace {
Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Moves on whenever any rectangle's size delta or anchors change: a kept
// size is good while neither this nor the node tree has moved on.
unsigned long long geometryStamp = 1;

// Exactly the same numbers (0 and -0 differ: either may show in a size).
bool sameBits(Vec2 a, Vec2 b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}
}  // namespace

UiRect* ensureRect(Node* node) {
  if (!node) return nullptr;
  if (auto* r = UiRect::of(node)) return r;
  return node->addComponent<UiRect>();
}

Node* makeUiNode(std::string name, Node* parent, Vec2 size) {
  Node* n = Node::create(std::move(name), parent);
  auto* r = n->addComponent<UiRect>();
  // With the default anchors, both at 0.5, the parent adds nothing to the size, so the delta is
  // the full size.
  r->setSizeDelta(size);
  r->setAnchoredPosition({0, 0});  // centred in the parent
  return n;
}

void UiRect::awake() { ensureReference(); }

// Looks at the direct parent only: a plain node in between gives null, not the grandparent's
// rectangle. The null is cached too.
const UiRect* UiRect::parentRect() const {
  if (parentStamp_ != Node::structureStamp()) {
    parentRect_ = of(node() ? node()->parent() : nullptr);
    parentStamp_ = Node::structureStamp();
  }
  return parentRect_;
}

void UiRect::sizeChanged() { ++geometryStamp; }

Vec2 UiRect::parentSize() const {
  auto* p = parentRect();
  return p ? p->size() : Vec2{0, 0};
}

Rect UiRect::parentLocalRect() const {
  auto* p = parentRect();
  return p ? p->localRect() : Rect{};
}

// Anchors 0..1 with a delta of -20 in a 400-wide parent give 380. The geometry stamp starts at 1
// and the cached one at 0, so the first call always computes.
Vec2 UiRect::size() const {
  if (sizeStructureStamp_ == Node::structureStamp() && sizeGeometryStamp_ == geometryStamp) return size_;
  Vec2 ps = parentSize();
  size_ = {sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * ps.x, sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * ps.y};
  sizeStructureStamp_ = Node::structureStamp();
  sizeGeometryStamp_ = geometryStamp;
  return size_;
}

Rect UiRect::localRect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point, in the parent's space, from which the anchored position is measured. A 400-wide
// parent with a centred pivot spans -200..200, so anchors 0..1 and a pivot of 0.25 give x = -100.
Vec2 UiRect::anchorReference() const {
  Rect pr = parentLocalRect();
  Vec2 a0{pr.x + anchorMin_.x * pr.w, pr.y + anchorMin_.y * pr.h};
  Vec2 a1{pr.x + anchorMax_.x * pr.w, pr.y + anchorMax_.y * pr.h};
  return lerp(a0, a1, pivot_);
}

void UiRect::ensureReference() {
  if (!node()) return;
  if (hasReference_ && referenceParent_ == node()->parent()) return;
  // First look, or a new parent: the current localPosition is taken as right.
  reference_ = anchorReference();
  referenceParent_ = node()->parent();
  hasReference_ = true;
}

Vec2 UiRect::anchoredPosition() const {
  if (!node()) return {};
  Vec2 ref = anchorReference();
  return {node()->localPosition.x - ref.x, node()->localPosition.y - ref.y};
}

void UiRect::setAnchoredPosition(Vec2 p) {
  if (!node()) return;
  Vec2 ref = anchorReference();
  node()->localPosition.x = ref.x + p.x;
  node()->localPosition.y = ref.y + p.y;
  reference_ = ref;
  referenceParent_ = node()->parent();
  hasReference_ = true;
}

// Takes the position as given and renews the reference, so the next followParent adds only shifts
// that happen after this call.
void UiRect::setLocalPositionXY(Vec2 p) {
  if (!node()) return;
  node()->localPosition.x = p.x;
  node()->localPosition.y = p.y;
  reference_ = anchorReference();
  referenceParent_ = node()->parent();
  hasReference_ = true;
}

void UiRect::followParent() {
  if (!node()) return;
  if (!hasReference_ || referenceParent_ != node()->parent()) {
    ensureReference();
  } else {
    // Adding the shift, instead of restoring a stored position, keeps moves written straight to
    // localPosition. If the reference goes from 100 to 150, a node at 110 ends at 160.
    Vec2 ref = anchorReference();
    node()->localPosition.x += ref.x - reference_.x;
    node()->localPosition.y += ref.y - reference_.y;
    reference_ = ref;
  }
  afterGeometryChange();
}

// Children must know where they stand before this rectangle changes.
void UiRect::beforeGeometryChange() {
  ensureReference();
  if (!node()) return;
  for (auto& c : node()->children())
    if (auto* r = of(c.get())) r->beforeGeometryChange();
}

// followParent calls this again for its own children, so the change travels down until it meets a
// node without a rectangle.
void UiRect::afterGeometryChange() {
  if (!node()) return;
  for (auto& c : node()->children())
    if (auto* r = of(c.get())) r->followParent();
}

void UiRect::setAnchors(Vec2 min, Vec2 max) {
  beforeGeometryChange();
  // Keep the anchored position across the anchor change.
  Vec2 ap = anchoredPosition();
  const bool resized = !sameBits(anchorMin_, min) || !sameBits(anchorMax_, max);
  anchorMin_ = min;
  anchorMax_ = max;
  // Must come before the children are walked, or they would read this rectangle's cached old size.
  // Skipping it when nothing changed keeps all other cached sizes valid.
  if (resized) sizeChanged();
  if (node()) setAnchoredPosition(ap);
  afterGeometryChange();
}

void UiRect::stretchToParent() {
  beforeGeometryChange();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  sizeChanged();
  if (node()) setAnchoredPosition({0, 0});
  afterGeometryChange();
}

// The size stays the same, so the stamp does not move, but localRect shifts and the children must
// follow. The anchored position is kept, so the rectangle itself moves: 100 wide between
// coincident anchors, going from pivot 0.5 to 0 puts its left edge 50 further right.
void UiRect::setPivot(Vec2 p) {
  beforeGeometryChange();
  Vec2 ap = anchoredPosition();
  pivot_ = p;
  if (node()) setAnchoredPosition(ap);
  afterGeometryChange();
}

void UiRect::setSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  beforeGeometryChange();
  sizeDelta_ = v;
  sizeChanged();
  afterGeometryChange();
}

// The inverse of size(): it solves for the delta that gives s under the present anchors and
// parent.
void UiRect::setSize(Vec2 s) {
  Vec2 ps = parentSize();
  setSizeDelta({s.x - (anchorMax_.x - anchorMin_.x) * ps.x, s.y - (anchorMax_.y - anchorMin_.y) * ps.y});
}

void UiRect::worldCorners(Vec3 out[4]) const {
  Rect r = localRect();
  const Vec2 c[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
  // Without a node the corners stay in local space.
  for (int i = 0; i < 4; ++i) out[i] = node() ? node()->transformPoint({c[i].x, c[i].y, 0}) : Vec3{c[i].x, c[i].y, 0};
}

}  // namespace engine::ui
