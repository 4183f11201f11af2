#pragma once
// Small value types and helpers for 2D geometry.
#include <cmath>

#include "engine/core/Math.h"

namespace engine::geom {

// The engine's own vector types, so that geometry, nodes and rendering
// exchange points without conversions.
using engine::Vec2;
using engine::Vec3;

// z of the cross product; > 0 when o->a->b turns left (counter-clockwise).
inline double cross(Vec2 o, Vec2 a, Vec2 b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}
inline double dot(Vec2 a, Vec2 b) { return double(a.x) * b.x + double(a.y) * b.y; }
inline double length(Vec2 a) { return std::sqrt(dot(a, a)); }

// Axis-aligned bounds.
struct Bounds {
  Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
  void add(Vec2 p) {
    if (p.x < min.x) min.x = p.x;
    if (p.y < min.y) min.y = p.y;
    if (p.x > max.x) max.x = p.x;
    if (p.y > max.y) max.y = p.y;
  }
  bool empty() const { return min.x > max.x; }
  // True when the interiors overlap by more than eps on both axes.
  bool overlaps(const Bounds& o, float eps) const {
    return min.x < o.max.x - eps && o.min.x < max.x - eps && min.y < o.max.y - eps &&
           o.min.y < max.y - eps;
  }
  bool contains(Vec2 p, float eps) const {
    return p.x >= min.x - eps && p.x <= max.x + eps && p.y >= min.y - eps && p.y <= max.y + eps;
  }
};

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  // Scale, then rotate by degrees (counter-clockwise), then translate.
  static Affine2 trs(Vec2 pos, float degrees, Vec2 scale) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    const float cs = float(std::cos(r)), sn = float(std::sin(r));
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  double determinant() const { return double(a) * d - double(b) * c; }
  // Identity when the map is singular (a zero scale), so callers never divide by zero.
  Affine2 inverse() const {
    const double det = determinant();
    if (std::abs(det) < 1e-20) return {};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {float(ia), float(ib), float(ic), float(id), float(-(ia * tx + ic * ty)),
            float(-(ib * tx + id * ty))};
  }
};

}  // namespace engine::geom
