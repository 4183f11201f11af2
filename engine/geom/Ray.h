#pragma once
// Rays from an orthographic camera through a screen point, and where they
// meet the board's plane. The camera looks along +z; screen points have their
// origin at the top-left of the viewport, y down.
#include <optional>

#include "engine/core/ReferenceCanvas.h"
#include "engine/geom/Vec2.h"

namespace engine::geom {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

struct OrthoView {
  Vec2 centre{0, 0};        // world point at the middle of the viewport
  float halfHeight = 66.7f; // world units from the middle to the top edge (the authored canvas's)
  float cameraZ = -10.0f;   // where rays start
  Vec2 viewportOrigin{0, 0};  // top-left of the viewport in screen pixels
  Vec2 viewportSize{float(ReferenceCanvas::kWidth), float(ReferenceCanvas::kAuthoredHeight)};

  float halfWidth() const { return viewportSize.y > 0 ? halfHeight * viewportSize.x / viewportSize.y : 0; }
  // World x, y under a screen point (no depth involved in an orthographic view).
  Vec2 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec2 world) const;
};

Ray screenPointToRay(const OrthoView& view, Vec2 screen);

// Where the ray crosses the plane z = planeZ, if it does in front of its origin.
std::optional<Vec3> hitPlaneZ(const Ray& ray, float planeZ);

// As hitPlaneZ, limited to a rectangle of that plane (a board surface).
std::optional<Vec3> hitRect(const Ray& ray, float planeZ, const Bounds& rect);

}  // namespace engine::geom
