/*
 * Answers overlap and point queries by carrying local outlines into world space at the moment of
 * asking. A query first refreshes an area, which may pull a new map and on/off state from its sync
 * callback; overlap then compares triangles, while a point is tested against the outline. The
 * world keeps raw pointers in registration order, so moves and destructors on either side must
 * keep both ends linked.
 */
#include "engine/geom/Area.h"

#include <algorithm>

#include "engine/geom/Triangulate.h"

namespace engine::geom {

// Shapes are compared with a tolerance well below anything a player can see
// (a thousandth of a world unit) but far above float noise on the board's grid.
static constexpr float kOverlapEps = 1e-3f;

struct Area::WorldShape {
  std::vector<Vec2> verts;
  std::vector<std::uint32_t> tris;
  Bounds bounds;
};

Area::Area(AreaWorld& world, std::vector<Vec2> local, bool box)
    : world_(&world), local_(std::move(local)), box_(box) {
  // The corners from box() run counter-clockwise, so this fixed split along the diagonal 0-2 gives
  // two counter-clockwise triangles.
  triangles_ = box_ ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3} : triangulate(local_);
  world_->add(this);
}

Area Area::polygon(AreaWorld& world, const std::vector<Vec2>& vertices) {
  return Area(world, vertices, false);
}

Area Area::box(AreaWorld& world, Vec2 c, Vec2 s) {
  const float hx = s.x / 2, hy = s.y / 2;
  return Area(world, {{c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}},
              true);
}

Area::Area(Area&& o) noexcept
    : world_(o.world_), local_(std::move(o.local_)), triangles_(std::move(o.triangles_)), box_(o.box_),
      transform_(o.transform_), enabled_(o.enabled_), sync_(std::move(o.sync_)), owner_(o.owner_) {
  // The world holds addresses, so the new object takes over the old one's slot, which also keeps
  // its place in query order.
  if (world_) world_->replace(&o, this);
  o.world_ = nullptr;
}

Area& Area::operator=(Area&& o) noexcept {
  if (this == &o) return *this;
  // This object's own entry goes first; otherwise, within one world, it would be listed twice once
  // it takes over o's slot.
  if (world_) world_->remove(this);
  world_ = o.world_;
  local_ = std::move(o.local_);
  triangles_ = std::move(o.triangles_);
  box_ = o.box_;
  transform_ = o.transform_;
  enabled_ = o.enabled_;
  sync_ = std::move(o.sync_);
  owner_ = o.owner_;
  if (world_) world_->replace(&o, this);
  o.world_ = nullptr;
  return *this;
}

Area::~Area() {
  if (world_) world_->remove(this);
}

bool Area::refresh() const {
  // With a callback, its answer overwrites whatever setEnabled() stored; without one, the stored
  // map and flag stand.
  if (sync_) enabled_ = sync_(transform_);
  return enabled_;
}

bool Area::active() const { return enabled_; }

std::vector<Vec2> Area::worldVertices() const {
  std::vector<Vec2> w;
  w.reserve(local_.size());
  for (auto p : local_) w.push_back(transform_.apply(p));
  return w;
}

bool Area::containsPoint(Vec2 world, float eps) const {
  if (!refresh()) return false;
  return polygonContains(worldVertices(), world, eps);
}

void Area::worldShape(WorldShape& out) const {
  out.verts.clear();
  out.bounds = Bounds{};
  for (auto p : local_) {
    const Vec2 w = transform_.apply(p);
    out.verts.push_back(w);
    out.bounds.add(w);
  }
  out.tris = triangles_;
  // trianglesOverlap needs counter-clockwise input. Under x scale -1, (0,0) (1,0) (0,1) becomes
  // (0,0) (-1,0) (0,1), which is clockwise; swapping the last two indices restores the order. Left
  // alone, the normals would point inwards and overlapping triangles could pass as separated.
  if (transform_.determinant() < 0) {  // a mirroring map flips the winding
    for (std::size_t t = 0; t + 2 < out.tris.size(); t += 3) std::swap(out.tris[t + 1], out.tris[t + 2]);
  }
}

namespace {

// Separating-axis test on two counter-clockwise triangles: true when their
// interiors share more than a sliver of width eps.
bool trianglesOverlap(const Vec2* A, const Vec2* B, float eps) {
  // Looks for an edge of P with all of Q outside it. For an edge on x = 1, a neighbour starting at
  // x = 1 gives minQ = 0 and is separated; one reaching in to x = 0.99 gives -0.01, below -0.001,
  // so this edge does not separate them.
  auto separated = [&](const Vec2* P, const Vec2* Q) {
    for (int e = 0; e < 3; ++e) {
      const Vec2 a = P[e], b = P[(e + 1) % 3];
      const Vec2 edge = b - a;
      const double len = length(edge);
      if (len <= 0) continue;
      // Outward normal of a counter-clockwise edge is (dy, -dx).
      const double nx = edge.y / len, ny = -edge.x / len;
      double minQ = 1e300;
      for (int k = 0; k < 3; ++k) minQ = std::min(minQ, (Q[k].x - a.x) * nx + (Q[k].y - a.y) * ny);
      if (minQ >= -eps) return true;  // Q lies beyond (or on) this edge's line
    }
    return false;
  };
  return !separated(A, B) && !separated(B, A);
}

// Bounds discard distant shapes and triangles before the costlier pair test. A shape without
// triangles overlaps nothing.
bool shapesOverlap(const std::vector<Vec2>& va, const std::vector<std::uint32_t>& ta, const Bounds& ba,
                   const std::vector<Vec2>& vb, const std::vector<std::uint32_t>& tb, const Bounds& bb) {
  if (!ba.overlaps(bb, kOverlapEps)) return false;
  for (std::size_t i = 0; i + 2 < ta.size(); i += 3) {
    const Vec2 A[3] = {va[ta[i]], va[ta[i + 1]], va[ta[i + 2]]};
    Bounds tba;
    for (auto p : A) tba.add(p);
    if (!tba.overlaps(bb, kOverlapEps)) continue;
    for (std::size_t j = 0; j + 2 < tb.size(); j += 3) {
      const Vec2 B[3] = {vb[tb[j]], vb[tb[j + 1]], vb[tb[j + 2]]};
      Bounds tbb;
      for (auto p : B) tbb.add(p);
      if (!tba.overlaps(tbb, kOverlapEps)) continue;
      if (trianglesOverlap(A, B, kOverlapEps)) return true;
    }
  }
  return false;
}

}  // namespace

bool Area::overlaps(const Area& other) const {
  if (!refresh() || !other.refresh()) return false;
  WorldShape a, b;
  worldShape(a);
  other.worldShape(b);
  return shapesOverlap(a.verts, a.tris, a.bounds, b.verts, b.tris, b.bounds);
}

AreaWorld::~AreaWorld() {
  // Areas may outlive their world; cleared pointers stop their destructors from calling into it.
  for (auto* a : areas_) a->world_ = nullptr;
}

void AreaWorld::remove(Area* a) {
  auto it = std::find(areas_.begin(), areas_.end(), a);
  if (it != areas_.end()) areas_.erase(it);
}

void AreaWorld::replace(Area* from, Area* to) {
  auto it = std::find(areas_.begin(), areas_.end(), from);
  if (it != areas_.end()) *it = to;
}

std::vector<Area*> AreaWorld::overlapping(const Area& area, std::size_t maxResults) const {
  std::vector<Area*> out;
  // Zero needs its own exit, because the loop checks the limit only after adding a result.
  if (maxResults == 0 || !area.refresh()) return out;
  Area::WorldShape me, other;
  area.worldShape(me);
  for (Area* a : areas_) {
    // Refreshing runs the callback while areas_ is being walked, so a callback must not create,
    // move or destroy areas of this world.
    if (a == &area || !a->refresh()) continue;
    a->worldShape(other);
    if (shapesOverlap(me.verts, me.tris, me.bounds, other.verts, other.tris, other.bounds)) {
      out.push_back(a);
      if (out.size() >= maxResults) break;
    }
  }
  return out;
}

std::vector<Area*> AreaWorld::atPoint(Vec2 world, std::size_t maxResults) const {
  std::vector<Area*> out;
  for (Area* a : areas_) {
    if (out.size() >= maxResults) break;
    if (a->containsPoint(world)) out.push_back(a);
  }
  return out;
}

}  // namespace engine::geom
