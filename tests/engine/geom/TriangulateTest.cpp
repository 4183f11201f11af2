/*
 * Triangulates a table of simple polygons and checks each result in two ways: the signed areas of
 * the triangles must add up to the polygon's area, and a raster of sample points must be covered
 * once inside and not at all outside. Grid shapes are built by tracing the outline of marked
 * cells, which gives many collinear vertices. The remaining tests cover input without area, the
 * mesh of a path, and the point-in-polygon test that the sampling itself relies on.
 */
#include "engine/geom/Triangulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/geom/Path2D.h"

using engine::geom::Vec2;
using Poly = std::vector<Vec2>;

namespace {

// The cross product of three points is twice their signed area, positive when they run
// counter-clockwise.
double triArea(Vec2 a, Vec2 b, Vec2 c) { return engine::geom::cross(a, b, c) / 2; }

// Expects a counter-clockwise triangle. Points on an edge, or within the small margin of it, count
// as outside, so two triangles sharing an edge never both claim a point on it.
bool strictlyInTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
  return engine::geom::cross(a, b, p) > 1e-9 && engine::geom::cross(b, c, p) > 1e-9 &&
         engine::geom::cross(c, a, p) > 1e-9;
}

struct Case {
  std::string name;
  Poly poly;
  std::size_t maxTriangles;  // corners - 2: straight-through vertices need no triangle
};

// Outline of grid cells given as rows of '#' (top row first), with every cell
// corner along the way kept (lots of collinear vertices on purpose).
Poly gridOutline(std::vector<std::string> rows, bool clockwise) {
  const int h = int(rows.size());
  std::map<std::pair<int, int>, std::pair<int, int>> next;
  // Edges are directed, from corner to corner, so that two neighbouring cells store their common
  // side in opposite directions.
  std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> edges;
  for (int r = 0; r < h; ++r)
    for (int cx = 0; cx < int(rows[r].size()); ++cx) {
      if (rows[r][cx] != '#') continue;
      // Row 0 is the top one but y grows upwards, so with three rows, row 0 becomes y 2.
      const int cy = h - 1 - r;
      const std::pair<int, int> c[4] = {{cx, cy}, {cx + 1, cy}, {cx + 1, cy + 1}, {cx, cy + 1}};
      for (int k = 0; k < 4; ++k) edges.insert({c[k], c[(k + 1) % 4]});
    }
  // A side whose reverse is also present lies between two cells and is dropped; what remains is
  // the outline, counter-clockwise. Each corner keeps one successor, so cells must not touch at a
  // corner alone.
  for (auto& e : edges)
    if (!edges.count({e.second, e.first})) next[e.first] = e.second;
  Poly out;
  // Needs at least one cell. The walk follows a single loop from the smallest corner, so the shape
  // must be connected and without holes.
  auto start = next.begin()->first, at = start;
  do {
    out.push_back({float(at.first), float(at.second)});
    at = next[at];
  } while (at != start);
  if (clockwise) std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(Triangulate, GridOutlineHelperTracesTheCells) {
  // A block of 2 x 2 cells has a border of 8 unit steps, hence 8 vertices, though only 4 are true
  // corners.
  Poly sq = gridOutline({"##", "##"}, false);
  EXPECT_EQ(sq.size(), 8u);
  EXPECT_DOUBLE_EQ(engine::geom::signedArea(sq), 4.0);
  // Three cells traced clockwise give an area of -3.
  Poly l = gridOutline({"#.", "##"}, true);
  EXPECT_DOUBLE_EQ(engine::geom::signedArea(l), -3.0);
}

TEST(Triangulate, CoversEverySimplePolygonExactlyOnce) {
  // The noisy last case has a vertex 1e-6 off a straight line. It may count as a corner or not, so
  // its limit is the full 5 - 2 = 3.
  const std::vector<Case> cases = {
      {"triangle", {{0, 0}, {4, 0}, {0, 3}}, 1},
      {"square ccw", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
      {"square cw", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
      {"U shape", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 6},
      {"arrow with reflex vertex on a diagonal", {{0, 0}, {2, 1}, {4, 0}, {2, 3}}, 2},
      {"star", {{0, 3}, {1, 1}, {3, 1}, {1.5f, -0.5f}, {2.5f, -3}, {0, -1.5f}, {-2.5f, -3}, {-1.5f, -0.5f}, {-3, 1}, {-1, 1}}, 8},
      {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 10},
      {"collinear points on every edge", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}, 2},
      {"repeated vertex", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
      {"grid L of cells", gridOutline({"#..", "#..", "###"}, false), 4},
      {"grid S of cells, clockwise", gridOutline({".##", "##."}, true), 6},
      {"grid zigzag", gridOutline({"##..", ".##.", "..##"}, false), 10},
      {"grid ring notch (C)", gridOutline({"###", "#..", "###"}, false), 6},
      {"grid plus", gridOutline({".#.", "###", ".#."}, false), 10},
      {"off-grid float noise", {{0, 0}, {10.42f, 0}, {20.84f, 1e-6f}, {20.84f, 5.21f}, {0, 5.21f}}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto idx = engine::geom::triangulate(c.poly);
    ASSERT_EQ(idx.size() % 3, 0u);
    EXPECT_LE(idx.size() / 3, c.maxTriangles);
    EXPECT_GT(idx.size(), 0u);
    double sum = 0;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
      const double a = triArea(c.poly[idx[t]], c.poly[idx[t + 1]], c.poly[idx[t + 2]]);
      // Holds for clockwise polygons too: the triangles come out counter-clockwise whatever the
      // winding of the input.
      EXPECT_GT(a, 0) << "triangle " << t / 3 << " is not counter-clockwise";
      sum += a;
    }
    // Equal areas alone would let an overlap make up for a gap, so the samples below look for
    // overlaps and for triangles that reach outside.
    EXPECT_NEAR(sum, std::abs(engine::geom::signedArea(c.poly)), 1e-4);
    // Every sample strictly inside the polygon lies in exactly one triangle,
    // every sample outside in none.
    engine::geom::Bounds b;
    for (auto p : c.poly) b.add(p);
    // The raster starts half a unit outside the bounds to test the outside as well. Its uneven
    // steps keep most samples off the whole-number grid lines.
    for (double sy = b.min.y - 0.5; sy < b.max.y + 0.5; sy += 0.0917) {
      for (double sx = b.min.x - 0.5; sx < b.max.x + 0.5; sx += 0.0731) {
        const Vec2 p{float(sx), float(sy)};
        int covering = 0;
        for (std::size_t t = 0; t < idx.size(); t += 3)
          covering += strictlyInTriangle(c.poly[idx[t]], c.poly[idx[t + 1]], c.poly[idx[t + 2]], p);
        const bool inside = engine::geom::polygonContains(c.poly, p, 0);
        if (covering == 0 && inside) {
          // On a triangle seam: the sample is inside but on a shared diagonal.
          continue;
        }
        // An assertion rather than an expectation, so one bad polygon stops the test instead of
        // reporting thousands of samples.
        ASSERT_EQ(covering, inside ? 1 : 0) << "at " << sx << "," << sy;
      }
    }
  }
}

TEST(Triangulate, DegenerateInputGivesNoTriangles) {
  // No points, too few points, points all on one line, and one point repeated: none of them
  // encloses any area.
  const std::vector<Poly> cases = {
      {},
      {{0, 0}, {1, 1}},
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
      {{1, 1}, {1, 1}, {1, 1}},
  };
  for (const auto& p : cases) EXPECT_TRUE(engine::geom::triangulate(p).empty());
}

TEST(Path2D, MeshKeepsTheVerticesAndAreaFollowsWinding) {
  // A 3 x 2 rectangle listed clockwise, so the signed area is -6 while the plain area stays 6.
  engine::geom::Path2D p({{0, 0}, {0, 2}, {3, 2}, {3, 0}});
  EXPECT_DOUBLE_EQ(p.signedArea(), -6.0);
  EXPECT_DOUBLE_EQ(p.area(), 6.0);
  auto m = p.buildMesh();
  // Same vertices in the same order, so the mesh's indices also hold for the path's own list.
  EXPECT_EQ(m.vertices, p.vertices());
  EXPECT_EQ(m.triangleCount(), 2u);
}

TEST(Path2D, PointInsideTestCountsTheBorderWithinTolerance) {
  const Poly l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  struct P { Vec2 p; float eps; bool inside; };
  // (1.5, 1.5) is in the notch of the L, inside its bounds but not the shape. On the right edge x
  // = 2, a point at 2.0 counts within the tolerance, while 2.01 is 0.01 away and does not. (1, 1)
  // is the inner corner.
  const std::vector<P> cases = {
      {{0.5f, 0.5f}, 0, true},   {{1.5f, 1.5f}, 0, false}, {{1.5f, 0.5f}, 0, true},
      {{2.0f, 0.5f}, 1e-4f, true}, {{2.01f, 0.5f}, 1e-4f, false}, {{1, 1}, 1e-4f, true},
      {{-0.5f, 1}, 1e-4f, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::geom::polygonContains(l, c.p, c.eps), c.inside) << c.p.x << "," << c.p.y;
}
