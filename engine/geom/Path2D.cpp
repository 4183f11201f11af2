/*
 * Measures, tests and fills closed outlines, working in double to limit rounding.
 */
#include "engine/geom/Path2D.h"

#include <cmath>

#include "engine/geom/Triangulate.h"

namespace engine::geom {

double signedArea(const std::vector<Vec2>& polygon) {
  double s = 0;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
    // Sums cross products; the unit square from (0,0) counter-clockwise gives 0 + 1 + 1 + 0 = 2,
    // halved to 1.
    s += double(a.x) * b.y - double(b.x) * a.y;
  }
  return s / 2;
}

namespace {
double distanceToSegment2(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double len2 = dot(ab, ab);
  // A zero-length edge counts as the point a.
  double t = len2 > 0 ? dot(p - a, ab) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double dx = a.x + ab.x * t - p.x, dy = a.y + ab.y * t - p.y;
  return dx * dx + dy * dy;
}
}  // namespace

bool polygonContains(const std::vector<Vec2>& poly, Vec2 p, float eps) {
  const std::size_t n = poly.size();
  if (n < 3) return false;
  bool inside = false;
  const double eps2 = double(eps) * eps;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if (distanceToSegment2(p, a, b) <= eps2) return true;
    // Counting only one end as level with p stops a shared vertex from being counted twice, and
    // rules out a zero divisor below.
    if ((a.y > p.y) != (b.y > p.y)) {
      const double xCross = a.x + (double(p.y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
      if (p.x < xCross) inside = !inside;
    }
  }
  return inside;
}

// The geom:: prefix is needed, since the member name hides the free function.
double Path2D::signedArea() const { return geom::signedArea(vertices_); }
double Path2D::area() const { return std::abs(signedArea()); }

Bounds Path2D::bounds() const {
  Bounds b;
  for (auto p : vertices_) b.add(p);
  return b;
}

Mesh2D Path2D::buildMesh() const {
  Mesh2D m;
  m.vertices = vertices_;
  m.indices = triangulate(vertices_);
  return m;
}

}  // namespace engine::geom
