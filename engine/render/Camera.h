#pragma once
// The orthographic world camera. It looks along +z at the board; screen
// coordinates are reference-canvas pixels (750 x 1334, origin top-left, y
// down). With the default half-height of 66.7 units, 1 world unit is 10 pixels.
#include "engine/core/Math.h"

namespace engine::Camera {

inline constexpr float kCanvasWidth = 750;
inline constexpr float kCanvasHeight = 1334;

Vec2 centre();
void setCentre(Vec2 worldCentre);
float halfHeight();  // world units from the middle to the top edge
void setHalfHeight(float units);
float pixelsPerUnit();

Vec2 worldToScreen(Vec3 world);
// The world point at depth z under a screen point.
Vec3 screenToWorld(Vec2 screen, float z = 0);

void reset();

}  // namespace engine::Camera
