/*
 * Turns screen points into rays, meets them with planes of constant z, and checks the world points
 * that come out. It also checks the way back from world to screen, a shifted and shrunken
 * viewport, and the rays that must miss.
 */
#include "engine/geom/Ray.h"

#include <gtest/gtest.h>

using namespace engine::geom;

TEST(Ray, ScreenPointsMapOntoTheBoardPlane) {
  OrthoView view;  // the reference canvas, 750 x 1334, 66.7 units up from the middle
  struct Case { Vec2 screen; Vec2 world; };
  // Screen y grows downwards and world y upwards, at 10 pixels per unit. The last case is 100
  // pixels right of and 200 above the middle, so it lands on (10, 20).
  const std::vector<Case> cases = {
      {{375, 667}, {0, 0}},
      {{0, 0}, {-37.5f, 66.7f}},
      {{750, 1334}, {37.5f, -66.7f}},
      {{375 + 100, 667 - 200}, {10, 20}},
  };
  for (const auto& c : cases) {
    auto hit = hitPlaneZ(screenPointToRay(view, c.screen), 0);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->x, c.world.x, 1e-3);
    EXPECT_NEAR(hit->y, c.world.y, 1e-3);
    EXPECT_EQ(hit->z, 0);
    const Vec2 back = view.worldToScreen(c.world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2);
  }
}

TEST(Ray, LetterboxedViewportAndMovedCamera) {
  OrthoView view;
  view.viewportOrigin = {25, 0};
  view.viewportSize = {375, 667};  // half size, pushed right
  view.centre = {5, -5};
  // Half the size still shows the same 75 units, now at 5 pixels per unit, and its middle must
  // give the camera centre.
  const Vec2 w = view.screenToWorld({25 + 187.5f, 333.5f});
  EXPECT_NEAR(w.x, 5, 1e-3);
  EXPECT_NEAR(w.y, -5, 1e-3);
  const Vec2 corner = view.screenToWorld({25, 0});
  EXPECT_NEAR(corner.x, 5 - 37.5f, 1e-3);
  EXPECT_NEAR(corner.y, -5 + 66.7f, 1e-3);
}

TEST(Ray, HitsOnlyPlanesAheadAndInsideTheSurface) {
  Ray r{{1, 2, -10}, {0, 0, 1}};
  // The ray starts at z -10 and runs towards +z, so a plane at -20 lies behind it.
  EXPECT_FALSE(hitPlaneZ(r, -20).has_value());
  Bounds board;
  board.add({-10, -10});
  board.add({10, 10});
  EXPECT_TRUE(hitRect(r, 0, board).has_value());
  r.origin.x = 11;
  EXPECT_FALSE(hitRect(r, 0, board).has_value());
  // A ray parallel to the plane never reaches it.
  Ray flat{{0, 0, 0}, {1, 0, 0}};
  EXPECT_FALSE(hitPlaneZ(flat, 5).has_value());
}
