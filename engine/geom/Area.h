#pragma once
// Areas in world space: polygon areas (built from a closed path) and box
// areas, registered in an AreaWorld that answers point tests and overlap
// queries. Two areas overlap only when their interiors intersect: shapes that
// touch along an edge or at a corner do not overlap, so a shape dropped right
// beside a neighbour leaves the neighbour alone.
#include <functional>
#include <vector>

#include "engine/geom/Path2D.h"
#include "engine/geom/Vec2.h"

namespace engine::geom {

class AreaWorld;

class Area {
 public:
  // Called before the area is used in world space: fills the current
  // local-to-world map and answers whether the area takes part at all (an
  // area of a hidden object does not).
  using Sync = std::function<bool(Affine2& localToWorld)>;

  // A polygon area with the path's vertices (local coordinates).
  static Area polygon(AreaWorld& world, const std::vector<Vec2>& vertices);
  // A box area: centre and full size in local coordinates.
  static Area box(AreaWorld& world, Vec2 centre, Vec2 size);

  Area(Area&& o) noexcept;
  Area& operator=(Area&& o) noexcept;
  Area(const Area&) = delete;
  Area& operator=(const Area&) = delete;
  ~Area();

  void setSync(Sync s) { sync_ = std::move(s); }
  void setTransform(const Affine2& t) { transform_ = t; }
  void setEnabled(bool e) { enabled_ = e; }
  // Whatever the caller wants to find again from a query result.
  void setOwner(void* owner) { owner_ = owner; }
  void* owner() const { return owner_; }

  bool isBox() const { return box_; }
  const std::vector<Vec2>& localVertices() const { return local_; }

  // Refreshes from the sync callback; false when the area takes no part now.
  bool refresh() const;
  bool active() const;
  const Affine2& transform() const { return transform_; }

  // World-space point test (boundary within eps counts as inside).
  bool containsPoint(Vec2 world, float eps = 1e-4f) const;
  // World-space vertices of the outline (after refresh()).
  std::vector<Vec2> worldVertices() const;
  // True when the interiors of the two areas intersect (both refreshed first).
  bool overlaps(const Area& other) const;

 private:
  Area(AreaWorld& world, std::vector<Vec2> local, bool box);
  struct WorldShape;
  void worldShape(WorldShape& out) const;
  friend class AreaWorld;

  AreaWorld* world_ = nullptr;
  std::vector<Vec2> local_;
  std::vector<std::uint32_t> triangles_;  // local triangulation (polygon areas)
  bool box_ = false;
  mutable Affine2 transform_{};
  mutable bool enabled_ = true;
  Sync sync_;
  void* owner_ = nullptr;
};

class AreaWorld {
 public:
  AreaWorld() = default;
  AreaWorld(const AreaWorld&) = delete;
  AreaWorld& operator=(const AreaWorld&) = delete;
  ~AreaWorld();

  // Active areas other than `area` whose interiors intersect it, in
  // registration order, at most maxResults of them.
  std::vector<Area*> overlapping(const Area& area, std::size_t maxResults) const;
  // Active areas containing the world point, at most maxResults.
  std::vector<Area*> atPoint(Vec2 world, std::size_t maxResults) const;
  std::size_t size() const { return areas_.size(); }

 private:
  friend class Area;
  void add(Area* a) { areas_.push_back(a); }
  void remove(Area* a);
  void replace(Area* from, Area* to);
  std::vector<Area*> areas_;
};

}  // namespace engine::geom
