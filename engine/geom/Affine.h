#pragma once
// The local-to-world map of a node as a 2D affine map (its z is ignored).
#include "engine/core/Node.h"
#include "engine/geom/Vec2.h"

namespace engine::geom {

inline Affine2 worldMapOf(const Node& n) {
  const engine::Vec3 o = n.transformPoint({0, 0, 0});
  const engine::Vec3 ex = n.transformPoint({1, 0, 0});
  const engine::Vec3 ey = n.transformPoint({0, 1, 0});
  return {ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y};
}

}  // namespace engine::geom
