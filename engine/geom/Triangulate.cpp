#include "engine/geom/Triangulate.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/geom/Path2D.h"

namespace engine::geom {
namespace {

bool insideOrOn(Vec2 a, Vec2 b, Vec2 c, Vec2 r, double eps) {
  return cross(a, b, r) >= -eps && cross(b, c, r) >= -eps && cross(c, a, r) >= -eps;
}

}  // namespace

std::vector<std::uint32_t> triangulate(const std::vector<Vec2>& polygon) {
  std::vector<std::uint32_t> out;
  const std::size_t n0 = polygon.size();
  if (n0 < 3) return out;

  Bounds bb;
  for (auto p : polygon) bb.add(p);
  const double diag2 = dot(bb.max - bb.min, bb.max - bb.min);
  // Cross products are areas: compare them against a tolerance relative to the
  // polygon's size so that float noise on a straight edge reads as "collinear".
  const double areaEps = 1e-9 * diag2;
  const double distEps2 = 1e-12 * diag2;

  // Ring of indices in counter-clockwise order.
  std::vector<std::uint32_t> ring;
  ring.reserve(n0);
  const bool ccw = signedArea(polygon) >= 0;
  for (std::size_t k = 0; k < n0; ++k) ring.push_back(std::uint32_t(ccw ? k : n0 - 1 - k));

  auto P = [&](std::uint32_t i) { return polygon[i]; };
  auto prune = [&]() {
    // Drops repeated vertices and vertices lying straight between their neighbours.
    bool changed = true;
    while (changed && ring.size() >= 3) {
      changed = false;
      for (std::size_t k = 0; k < ring.size() && ring.size() >= 3; ++k) {
        const std::size_t n = ring.size();
        Vec2 a = P(ring[(k + n - 1) % n]), b = P(ring[k]), c = P(ring[(k + 1) % n]);
        const Vec2 d = b - a;
        const bool repeated = dot(d, d) <= distEps2;
        // A straight-through vertex (turn of 0), not a spike (turn of 180).
        const bool straight = std::abs(cross(a, b, c)) <= areaEps && dot(b - a, c - b) >= 0;
        if (repeated || straight) {
          ring.erase(ring.begin() + std::ptrdiff_t(k));
          changed = true;
          --k;
        }
      }
    }
  };

  prune();
  out.reserve((ring.size() > 2 ? ring.size() - 2 : 0) * 3);
  bool warned = false;
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    std::size_t ear = n;
    for (std::size_t k = 0; k < n && ear == n; ++k) {
      const std::uint32_t ia = ring[(k + n - 1) % n], ib = ring[k], ic = ring[(k + 1) % n];
      const Vec2 a = P(ia), b = P(ib), c = P(ic);
      if (cross(a, b, c) <= areaEps) continue;  // reflex or flat corner
      bool empty = true;
      for (std::size_t m = 0; m < n && empty; ++m) {
        const std::uint32_t ir = ring[m];
        if (ir == ia || ir == ib || ir == ic) continue;
        const Vec2 r = P(ir);
        if (r == a || r == b || r == c) continue;
        if (insideOrOn(a, b, c, r, areaEps)) empty = false;
      }
      if (empty) ear = k;
    }
    if (ear == n) {
      // Not a simple polygon (self-touching or crossing): clip the most convex
      // corner so that we still end with a mesh rather than loop forever.
      if (!warned) {
        engine::log::warning("geom: polygon is not simple; triangulation is approximate");
        warned = true;
      }
      double best = -1e300;
      for (std::size_t k = 0; k < n; ++k) {
        const double cr = cross(P(ring[(k + n - 1) % n]), P(ring[k]), P(ring[(k + 1) % n]));
        if (cr > best) best = cr, ear = k;
      }
      if (best <= areaEps) break;
    }
    const std::uint32_t ia = ring[(ear + n - 1) % n], ib = ring[ear], ic = ring[(ear + 1) % n];
    out.insert(out.end(), {ia, ib, ic});
    ring.erase(ring.begin() + std::ptrdiff_t(ear));
    prune();
  }
  if (ring.size() == 3 && cross(P(ring[0]), P(ring[1]), P(ring[2])) > areaEps) {
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
  }
  return out;
}

}  // namespace engine::geom
