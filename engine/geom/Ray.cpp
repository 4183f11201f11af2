/*
 * Converts between screen and world points and intersects view rays with planes of constant z,
 * flipping y because screens count downwards.
 */
#include "engine/geom/Ray.h"

#include <cmath>

namespace engine::geom {

Vec2 OrthoView::screenToWorld(Vec2 s) const {
  // An empty viewport would divide by zero, so the view's centre stands in.
  if (viewportSize.x <= 0 || viewportSize.y <= 0) return centre;
  const float u = (s.x - viewportOrigin.x) / viewportSize.x;  // 0..1 left to right
  const float v = (s.y - viewportOrigin.y) / viewportSize.y;  // 0..1 top to bottom
  return {centre.x + (2 * u - 1) * halfWidth(), centre.y + (1 - 2 * v) * halfHeight};
}

Vec2 OrthoView::worldToScreen(Vec2 w) const {
  const float hw = halfWidth();
  // halfWidth() is 0 for a viewport without height, so that case ends here too.
  if (hw <= 0 || halfHeight <= 0) return viewportOrigin;
  const float u = ((w.x - centre.x) / hw + 1) / 2;
  const float v = (1 - (w.y - centre.y) / halfHeight) / 2;
  return {viewportOrigin.x + u * viewportSize.x, viewportOrigin.y + v * viewportSize.y};
}

Ray screenPointToRay(const OrthoView& view, Vec2 screen) {
  const Vec2 w = view.screenToWorld(screen);
  return {{w.x, w.y, view.cameraZ}, {0, 0, 1}};
}

std::optional<Vec3> hitPlaneZ(const Ray& ray, float planeZ) {
  if (std::abs(ray.direction.z) < 1e-12f) return std::nullopt;
  const float t = (planeZ - ray.origin.z) / ray.direction.z;
  // From z = -10 looking along +z, plane 0 gives t = 10, while plane -20 gives t = -10, behind the
  // origin.
  if (t < 0) return std::nullopt;
  return Vec3{ray.origin.x + ray.direction.x * t, ray.origin.y + ray.direction.y * t, planeZ};
}

std::optional<Vec3> hitRect(const Ray& ray, float planeZ, const Bounds& rect) {
  auto hit = hitPlaneZ(ray, planeZ);
  if (!hit || !rect.contains({hit->x, hit->y}, 0)) return std::nullopt;
  return hit;
}

}  // namespace engine::geom
