#pragma once
// The orthographic world camera. It looks along +z at the board; screen
// coordinates are reference-canvas pixels (engine/core/ReferenceCanvas.h:
// origin top-left, y down). The camera keeps its scale when the canvas grows
// taller (1 world unit is 10 pixels by default): a tall screen shows more of
// the world above and below the same picture, centred on the camera.
#include "engine/core/Math.h"

namespace engine::Camera {

Vec2 centre();
void setCentre(Vec2 worldCentre);
// World units from the middle to the top edge: 66.7 on the authored
// 750 x 1334 canvas, more on a taller one.
float halfHeight();
void setHalfHeight(float units);
float pixelsPerUnit();

Vec2 worldToScreen(Vec3 world);
// The world point at depth z under a screen point.
Vec3 screenToWorld(Vec2 screen, float z = 0);

void reset();

}  // namespace engine::Camera
