#pragma once
// Areas as node components: a polygon area (from the node's ShapePath) and a
// box area. They follow their node's world transform and take part in
// queries only while the node is active in the hierarchy.
#include <memory>
#include <optional>

#include "engine/core/Node.h"
#include "engine/geom/Area.h"

namespace engine::geom {

// The world that the scene's polygon areas live in (overlap queries).
AreaWorld& sceneAreas();
// Box areas are touch areas only: they live apart, so that they never count
// among the shapes an overlap query returns.
AreaWorld& touchAreas();

class AreaComponent : public Component {
 public:
  // The area in world space (nullptr before it has a shape).
  Area* area() const { return area_.get(); }
  bool containsPoint(Vec2 world) const { return area_ && area_->containsPoint(world); }
  // The component owning an area found by a query (nullptr for areas of other owners).
  static AreaComponent* of(const Area* a);

 protected:
  void setShape(std::unique_ptr<Area> a);

 private:
  std::unique_ptr<Area> area_;
};

class PolygonArea : public AreaComponent {
 public:
  void awake() override;
  // Takes the shape from the node's ShapePath again (after the path changed).
  void rebuild();
  // Sets the shape from vertices directly.
  void setVertices(const std::vector<Vec2>& local);
};

class BoxArea : public AreaComponent {
 public:
  Vec2 center{0, 0};
  Vec2 size{1, 1};
  void awake() override { rebuild(); }
  void rebuild();
};

}  // namespace engine::geom
