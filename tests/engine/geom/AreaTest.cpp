/*
 * Checks overlap and point queries on polygons placed by a 2D transform. Areas are created in an
 * AreaWorld, which they join on creation and leave on destruction, and the world answers queries
 * with pointers to the areas it found. Overlap needs shared interior, so neighbours on the board
 * may touch, while a point on an edge counts as contained.
 */
#include "engine/geom/Area.h"

#include <gtest/gtest.h>

#include <string>

using engine::geom::Affine2;
using engine::geom::Area;
using engine::geom::AreaWorld;
using engine::geom::Vec2;
using Poly = std::vector<Vec2>;

namespace {
constexpr float G = 5.21f;  // the board's grid step

Poly cells(std::initializer_list<Vec2> corners) {  // corners in grid steps
  Poly p;
  for (auto c : corners) p.push_back({c.x * G, c.y * G});
  return p;
}

const Poly kSquare = cells({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
// Three cells, with the notch at the upper right cell, from (1, 1) to (2, 2) in grid steps.
const Poly kL = cells({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
}  // namespace

TEST(Area, OverlapMeansSharedInteriorOnly) {
  struct Case {
    std::string name;
    Poly a;
    Vec2 posA;
    Poly b;
    Vec2 posB;
    bool overlap;
  };
  const std::vector<Case> cases = {
      {"same place", kSquare, {0, 0}, kSquare, {0, 0}, true},
      {"edge to edge on the right", kSquare, {0, 0}, kSquare, {G, 0}, false},
      {"edge to edge above, far from the origin", kSquare, {7 * G, -9 * G}, kSquare, {7 * G, -8 * G}, false},
      {"corner to corner", kSquare, {0, 0}, kSquare, {G, G}, false},
      {"half a cell in", kSquare, {0, 0}, kSquare, {G / 2, 0}, true},
      {"a sliver of a hundredth", kSquare, {0, 0}, kSquare, {G - 0.01f, 0}, true},
      {"square in the notch of an L", kL, {0, 0}, kSquare, {G, G}, false},
      {"square on the arm of an L", kL, {0, 0}, kSquare, {G, 0}, true},
      {"L beside an L (interlocked, touching)", kL, {0, 0},
       cells({{1, 1}, {2, 1}, {2, 0}, {3, 0}, {3, 2}, {1, 2}}), {0, 0}, false},
      {"L over an L", kL, {0, 0}, kL, {G, 0}, true},
      {"far apart", kSquare, {0, 0}, kSquare, {30, 30}, false},
      {"small one inside a big one", cells({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {0, 0}, kSquare, {G, G}, true},
      {"big one around a small one", kSquare, {2 * G, G}, cells({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {0, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AreaWorld world;
    Area a = Area::polygon(world, c.a);
    Area b = Area::polygon(world, c.b);
    a.setTransform(Affine2::translation(c.posA.x, c.posA.y));
    b.setTransform(Affine2::translation(c.posB.x, c.posB.y));
    EXPECT_EQ(a.overlaps(b), c.overlap);
    // Overlap must not depend on which area asks.
    EXPECT_EQ(b.overlaps(a), c.overlap);
    // The world holds both areas, yet the one that asks is left out of its own result, so one hit
    // is the most there can be.
    EXPECT_EQ(world.overlapping(a, 20).size(), c.overlap ? 1u : 0u);
  }
}

TEST(Area, BoxesScaleAndRotateWithTheirTransform) {
  AreaWorld world;
  Area box = Area::box(world, {1, 0}, {2, 2});  // local x 0..2, y -1..1
  box.setTransform(Affine2::trs({10, 0}, 90, {2, 2}));
  // Rotated by 90 degrees and doubled: world x 8..12, y 10..14 after the move.
  struct P { Vec2 p; bool inside; };
  // Scaling comes first: local x 0..2 becomes 0..4 and y -1..1 becomes -2..2. The turn makes these
  // world y 0..4 and x -2..2, and the move shifts x to 8..12, so (10, 2) is inside and (10, -0.5)
  // is below.
  for (auto c : std::vector<P>{{{10, 2}, true}, {{11.9f, 3.9f}, true}, {{10, -0.5f}, false}, {{12.5f, 2}, false}})
    EXPECT_EQ(box.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
  Area probe = Area::polygon(world, {{12, 0}, {13, 0}, {13, 4}, {12, 4}});
  EXPECT_FALSE(box.overlaps(probe)) << "touching the rotated box's side";
  // Moves the probe's left side from x = 12 to 11.5, half a unit into the box.
  probe.setTransform(Affine2::translation(-0.5f, 0));
  EXPECT_TRUE(box.overlaps(probe));
}

TEST(AreaWorld, QueryReturnsAtMostNActiveAreasInOrder) {
  AreaWorld world;
  Area me = Area::polygon(world, kSquare);
  std::vector<Area> others;
  for (int i = 0; i < 6; ++i) {
    others.push_back(Area::polygon(world, kSquare));
    // The owner is only a number from 1 to 6 in pointer form, used to recognise the area and never
    // dereferenced.
    others.back().setOwner(reinterpret_cast<void*>(std::uintptr_t(i + 1)));
  }
  others[1].setEnabled(false);
  bool hidden = true;
  // The callback supplies the transform, and its result says whether the area takes part. It reads
  // hidden by reference, so changing the variable is enough to change the next query.
  others[3].setSync([&](Affine2& t) {
    t = Affine2::translation(0.5f, 0.5f);
    return !hidden;
  });
  auto all = world.overlapping(me, 20);
  // Six others, less the disabled second and the hidden fourth; the first two hits are therefore
  // owners 1 and 3.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->owner(), reinterpret_cast<void*>(1));
  EXPECT_EQ(all[1]->owner(), reinterpret_cast<void*>(3));
  hidden = false;
  EXPECT_EQ(world.overlapping(me, 20).size(), 5u);
  EXPECT_EQ(world.overlapping(me, 2).size(), 2u);
  EXPECT_TRUE(world.overlapping(me, 0).empty());
  others.erase(others.begin());  // areas leave the world when destroyed or moved
  // Erasing the first element moves the rest down, and the world must follow: me and five others
  // remain, of which the disabled one is not found.
  EXPECT_EQ(world.size(), 6u);
  EXPECT_EQ(world.overlapping(me, 20).size(), 4u);
}

TEST(AreaWorld, PointQueryFindsContainingAreas) {
  AreaWorld world;
  Area l = Area::polygon(world, kL);
  Area sq = Area::polygon(world, kSquare);
  sq.setTransform(Affine2::translation(G, G));  // the L's notch
  EXPECT_EQ(world.atPoint({1.5f * G, 1.5f * G}, 5).size(), 1u);
  EXPECT_EQ(world.atPoint({0.5f * G, 0.5f * G}, 5).size(), 1u);
  // This point lies on the side x = G, which belongs to both shapes, so both are returned.
  EXPECT_EQ(world.atPoint({G, 1.5f * G}, 5).size(), 2u);  // on the shared edge
  EXPECT_TRUE(world.atPoint({3 * G, 0}, 5).empty());
}

TEST(Area, WorldVerticesFollowTheTransform) {
  AreaWorld world;
  Area a = Area::polygon(world, kSquare);
  a.setTransform(Affine2::translation(1, 2));
  auto w = a.worldVertices();
  ASSERT_EQ(w.size(), 4u);
  // Index 2 is the corner (1, 1) of the square, so the vertices keep the order they were given in.
  EXPECT_FLOAT_EQ(w[2].x, G + 1);
  EXPECT_FLOAT_EQ(w[2].y, G + 2);
}
