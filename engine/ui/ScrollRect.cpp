/*
 * Slides a content node behind a viewport by drag, by inertia or on request, and holds it to the
 * viewport's edges. Pointer events move the content at once and build up a velocity; lateStep, run
 * each frame after the layouts, spends that velocity, clamps again and reports a changed position.
 * Measurements go through boxes, which gives both rectangles in the viewport's local space with y
 * upwards.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

ScrollRect::ScrollRect() {
  EventSystem::install();
  detail::installUiLateStep();
}

void ScrollRect::onEnable() { detail::registerLateScroll(this, true); }
void ScrollRect::onDisable() {
  detail::registerLateScroll(this, false);
  // A view disabled in mid-drag would otherwise come back still dragging, and lateStep would hold
  // back its inertia.
  dragging_ = false;
  velocity_ = {};
}
void ScrollRect::onDestroy() { detail::registerLateScroll(this, false); }

Node* ScrollRect::viewNode() const { return viewport.get() ? viewport.get() : node(); }

// Returns false when either node has no UiRect, and callers then leave the content alone or report
// a resting position. Two opposite corners give the exact box only while the content is not
// rotated against the viewport.
bool ScrollRect::boxes(Box& view, Box& cont) const {
  Node* v = viewNode();
  Node* c = content.get();
  auto* vr = UiRect::of(v);
  auto* cr = UiRect::of(c);
  if (!vr || !cr) return false;
  Rect vb = vr->localRect();
  view = {vb.x, vb.y, vb.x + vb.w, vb.y + vb.h};
  Rect cb = cr->localRect();
  // Content corners brought into the viewport's space.
  Vec3 a = v->inverseTransformPoint(c->transformPoint({cb.x, cb.y, 0}));
  Vec3 b = v->inverseTransformPoint(c->transformPoint({cb.x + cb.w, cb.y + cb.h, 0}));
  cont = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return true;
}

void ScrollRect::moveBy(Vec2 d) {
  Node* c = content.get();
  if (!c || !c->parent()) return;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  c->localPosition.x += d.x;
  c->localPosition.y += d.y;
}

void ScrollRect::clampContent() {
  Box v, c;
  if (!boxes(v, c)) return;
  Vec2 fix{0, 0};
  float vw = v.x1 - v.x0, vh = v.y1 - v.y0, cw = c.x1 - c.x0, ch = c.y1 - c.y0;
  if (horizontal) {
    if (cw <= vw)
      fix.x = v.x0 - c.x0;  // short content sits at the left
    else if (c.x0 > v.x0)
      fix.x = v.x0 - c.x0;
    else if (c.x1 < v.x1)
      fix.x = v.x1 - c.x1;
  }
  // With the view at 0..100 and the content at -150..50, the top falls short by 50, so the content
  // moves up to -100..100.
  if (vertical) {
    if (ch <= vh)
      fix.y = v.y1 - c.y1;  // short content sits at the top
    else if (c.y1 < v.y1)
      fix.y = v.y1 - c.y1;
    else if (c.y0 > v.y0)
      fix.y = v.y0 - c.y0;
  }
  if (fix.x != 0 || fix.y != 0) {
    shiftContent(fix);
    // Stops the motion on the corrected axis only, so inertia does not keep pushing against an
    // edge.
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
  }
}

void ScrollRect::shiftContent(Vec2 fix) {
  // The shift is in viewport space; the content moves in its parent's space.
  Node* cn = content.get();
  Node* vn = viewNode();
  Node* p = cn ? cn->parent() : nullptr;
  if (!p) return;
  // Subtracting the mapped origin cancels translation and leaves the shift with the scale and
  // rotation between the two spaces.
  Vec3 w0 = vn->transformPoint({0, 0, 0}), w1 = vn->transformPoint({fix.x, fix.y, 0});
  Vec3 l0 = p->inverseTransformPoint(w0), l1 = p->inverseTransformPoint(w1);
  cn->localPosition.x += l1.x - l0.x;
  cn->localPosition.y += l1.y - l0.y;
}

void ScrollRect::scrollIntoView(Node* item) {
  Node* c = content.get();
  auto* ir = UiRect::of(item);
  if (!c || !ir) return;
  bool inContent = false;
  for (Node* n = item; n && !inContent; n = n->parent()) inContent = n == c;
  Box view, cont;
  if (!inContent || !boxes(view, cont)) return;
  Node* v = viewNode();
  Rect ib = ir->localRect();
  Vec3 a = v->inverseTransformPoint(item->transformPoint({ib.x, ib.y, 0}));
  Vec3 b = v->inverseTransformPoint(item->transformPoint({ib.x + ib.w, ib.y + ib.h, 0}));
  const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  Vec2 shift{0, 0};
  if (vertical) {
    // Moves only as far as needed: with the view at 0..100, an item at 120..150 shifts by -50 to
    // 70..100, and one already inside stays put.
    if (y1 > view.y1 || y1 - y0 > view.y1 - view.y0) shift.y = view.y1 - y1;  // above, or taller: its top
    else if (y0 < view.y0) shift.y = view.y0 - y0;
  }
  if (horizontal) {
    if (x0 < view.x0 || x1 - x0 > view.x1 - view.x0) shift.x = view.x0 - x0;
    else if (x1 > view.x1) shift.x = view.x1 - x1;
  }
  // Velocity left from a fling would carry the item off again in the next lateStep.
  stopMovement();
  if (shift.x != 0 || shift.y != 0) shiftContent(shift);
  clampContent();
}

void ScrollRect::onPointerDown(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::onDrag(const PointerEventData& e) {
  Node* c = content.get();
  if (!c || !c->parent()) return;
  Node* p = c->parent();
  // Both pointer positions are converted to the space of localPosition, so the content follows the
  // pointer at any canvas scale.
  Vec2 a = canvasToLocal(*p, e.position - e.delta), b = canvasToLocal(*p, e.position);
  Vec2 d = b - a;
  moveBy(d);
  clampContent();
  float dt = Time::deltaTime() > 0 ? Time::deltaTime() : 1.f / 60.f;
  Vec2 v = d * (1.f / dt);
  // Averaging with the previous value smooths jerky input: a steady 600 units a second reads 300,
  // 450, then 525.
  velocity_ = velocity_ * 0.5f + v * 0.5f;
}

void ScrollRect::onEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::lateStep() {
  float dt = Time::deltaTime();
  if (!dragging_ && inertia && dt > 0 && (std::abs(velocity_.x) > 1 || std::abs(velocity_.y) > 1)) {
    moveBy(velocity_ * dt);
    // The power of dt makes the slowdown independent of the frame rate: decelerationRate is the
    // share of speed left after one second, so 0.25 leaves half after half a second.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
  } else if (!dragging_) {
    velocity_ = {};
  }
  // Needed even without motion, since a layout may just have resized the content.
  clampContent();
  Vec2 n{horizontalNormalizedPosition(), verticalNormalizedPosition()};
  if (!(n == lastNormalized_)) {
    lastNormalized_ = n;
    onValueChanged.invoke(n);
  }
}

float ScrollRect::horizontalNormalizedPosition() const {
  Box v, c;
  if (!boxes(v, c)) return 0;
  float range = (c.x1 - c.x0) - (v.x1 - v.x0);
  if (range <= 0) return 0;
  return std::clamp((v.x0 - c.x0) / range, 0.f, 1.f);
}

float ScrollRect::verticalNormalizedPosition() const {
  Box v, c;
  if (!boxes(v, c)) return 1;
  float range = (c.y1 - c.y0) - (v.y1 - v.y0);
  if (range <= 0) return 1;
  // 1 is the top and 0 the bottom. With the view at 0..100, content 300 high and its top at 150,
  // the range is 200 and the result 1 - 50 / 200 = 0.75.
  return std::clamp(1 - (c.y1 - v.y1) / range, 0.f, 1.f);
}

void ScrollRect::setHorizontalNormalizedPosition(float t) {
  Box v, c;
  if (!boxes(v, c)) return;
  float range = (c.x1 - c.x0) - (v.x1 - v.x0);
  if (range <= 0) return;
  float want = v.x0 - std::clamp(t, 0.f, 1.f) * range;  // content left edge
  // moveBy drops movement on a switched-off axis, so the switch is forced on for this one call and
  // then put back.
  bool h = horizontal;
  horizontal = true;
  moveBy({want - c.x0, 0});
  horizontal = h;
  velocity_ = {};
}

void ScrollRect::setVerticalNormalizedPosition(float t) {
  Box v, c;
  if (!boxes(v, c)) return;
  float range = (c.y1 - c.y0) - (v.y1 - v.y0);
  if (range <= 0) return;
  // The reverse of the getter: with the view's top at 100 and a range of 200, t = 0.25 wants the
  // content's top at 100 + 150 = 250. Listeners hear of the change from lateStep, not from here.
  float want = v.y1 + (1 - std::clamp(t, 0.f, 1.f)) * range;  // content top edge
  bool vv = vertical;
  vertical = true;
  moveBy({0, want - c.y1});
  vertical = vv;
  velocity_ = {};
}

}  // namespace engine::ui
