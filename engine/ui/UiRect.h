#pragma once
// The rectangle of a UI node, laid out in its parent's rectangle by anchors
// (0..1 of the parent, from its bottom-left), a pivot (0..1 of the node's own
// rectangle), a size delta and an anchored position, in reference pixels with
// y up, as RectTransform does.
//
// The node's localPosition stays the one source of its place (tweens move it):
// localPosition.xy is the pivot's position relative to the parent's pivot, and
// the anchored position is read from it. When the parent's rectangle changes,
// the node keeps its anchored position (its localPosition follows).
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine::ui {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: bottom-left corner
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class UiRect : public Component {
 public:
  static UiRect* of(const Node* node) { return node ? node->getComponent<UiRect>() : nullptr; }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchors(Vec2 min, Vec2 max);
  void setAnchorMin(Vec2 v) { setAnchors(v, anchorMax_); }
  void setAnchorMax(Vec2 v) { setAnchors(anchorMin_, v); }
  // Stretches over the whole parent (anchors 0..1, no size delta, centred).
  void stretchToParent();

  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p);

  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 v);
  // The laid-out size.
  Vec2 size() const;
  void setSize(Vec2 size);
  void setWidth(float w) { setSize({w, size().y}); }
  void setHeight(float h) { setSize({size().x, h}); }

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // The rectangle in the node's own space (the pivot at the origin).
  Rect localRect() const;
  // Its corners in world space: bottom-left, top-left, top-right, bottom-right.
  void worldCorners(Vec3 out[4]) const;

  // Parent rectangle geometry (zero without a parent rect).
  Vec2 parentSize() const;

  // Layout groups place children with this (keeps the anchored bookkeeping).
  void setLocalPositionXY(Vec2 p);

  void awake() override;

 private:
  Rect parentLocalRect() const;
  Vec2 anchorReference() const;
  void ensureReference();
  void followParent();  // the parent's rectangle changed
  void beforeGeometryChange();
  void afterGeometryChange();

  const UiRect* parentRect() const;
  void sizeChanged();

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
  bool hasReference_ = false;
  Vec2 reference_;
  const Node* referenceParent_ = nullptr;

  // Layout asks for sizes and the parent's rectangle many times a frame; both
  // are kept until the node tree or some rectangle's size inputs change.
  mutable const UiRect* parentRect_ = nullptr;
  mutable unsigned long long parentStamp_ = 0;
  mutable Vec2 size_;
  mutable unsigned long long sizeStructureStamp_ = 0, sizeGeometryStamp_ = 0;
};

// The node's UiRect, made if missing (code that builds UI by hand).
UiRect* ensureRect(Node* node);
// A new UI node under parent with a rectangle of the given size, centred in
// the parent's rectangle.
Node* makeUiNode(std::string name, Node* parent, Vec2 size = {100, 100});

}  // namespace engine::ui
