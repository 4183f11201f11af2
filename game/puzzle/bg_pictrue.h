#pragma once
// One background region of the picture ("ditu"): the area inside which
// pieces may be dropped.
#include "engine/core/Node.h"

namespace engine::geom {
class PolygonArea;
class ShapePath;
}  // namespace engine::geom

class bg_pictrue : public engine::Component {
 public:
  engine::geom::PolygonArea* polygonArea = nullptr;
  engine::geom::ShapePath* path = nullptr;
  // Builds the region's mesh from its path and takes its polygon area.
  void Init();
  // Whether the world point lies inside the region.
  bool contains(engine::Vec2 world) const;
};
