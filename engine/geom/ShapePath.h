#pragma once
// A node's closed 2D outline (vertices in the node's local coordinates), the
// "path object" that meshes and polygon areas are built from.
#include "engine/core/Node.h"
#include "engine/geom/Affine.h"
#include "engine/geom/Path2D.h"

namespace engine::geom {

// More than any drawn shape needs (outlines have a few dozen points).
constexpr std::size_t kMaxOutlinePoints = 1024;

class ShapePath : public Component {
 public:
  Path2D path;
  const std::vector<Vec2>& vertices() const { return path.vertices(); }
};

}  // namespace engine::geom
