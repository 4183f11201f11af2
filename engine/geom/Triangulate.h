#pragma once
// Triangulation of simple polygons (convex or concave, either winding) by ear
// clipping. Collinear and repeated vertices are tolerated: they simply end up
// in no triangle of their own.
#include <cstdint>
#include <vector>

#include "engine/geom/Vec2.h"

namespace engine::geom {

// Index triples into `polygon`, each triangle counter-clockwise. The triangles
// cover exactly the polygon's interior. Fewer than three non-collinear
// vertices give no triangles.
std::vector<std::uint32_t> triangulate(const std::vector<Vec2>& polygon);

}  // namespace engine::geom
