#pragma once
// Screen points (reference-canvas pixels) to board coordinates: the ray from
// the main view through a point, onto the board's surface.
#include <optional>

#include "engine/core/Math.h"
#include "engine/geom/Ray.h"

namespace board {

// The main view as the world camera shows it.
engine::geom::OrthoView mainView();

// World x, y under a screen point.
engine::Vec2 screenToWorld(engine::Vec2 screen);
engine::Vec2 worldToScreen(engine::Vec3 world);

// Where the ray through the screen point meets the board surface (the plane
// z = 0 over the whole view), if it does.
std::optional<engine::Vec3> rayToBoard(engine::Vec2 screen);

// The grid of the board: drops snap to multiples of kGrid.
constexpr float kGrid = 5.21f;
// round(v / 5.21) with halves to even.
int gridIndex(float v);
float snapToGrid(float v);

}  // namespace board
