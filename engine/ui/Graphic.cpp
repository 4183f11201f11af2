#include "engine/ui/Graphic.h"

#include "engine/render/Camera.h"

namespace engine::ui {

Vec2 UiDrawContext::toScreen(const Node& node, Vec2 local) {
  return Camera::worldToScreen(node.transformPoint({local.x, local.y, 0}));
}

Vec2 canvasToLocal(const Node& node, Vec2 canvasPoint) {
  Vec3 w = Camera::screenToWorld(canvasPoint, node.position().z);
  Vec3 l = node.inverseTransformPoint(w);
  return {l.x, l.y};
}

Rect Graphic::rect() const {
  if (auto* r = UiRect::of(node())) return r->localRect();
  return {-50, -50, 100, 100};
}

bool Graphic::hitTest(Vec2 canvasPoint) const {
  if (!node()) return false;
  // Scaled to nothing (a hidden item): no area to hit, wherever the point is.
  Vec3 s = node()->lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  return rect().contains(canvasToLocal(*node(), canvasPoint));
}

}  // namespace engine::ui
