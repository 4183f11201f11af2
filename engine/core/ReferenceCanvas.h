#pragma once
// The reference canvas: the one space of screen coordinates. UI layout,
// pointer input, captures and screenshots, the layout check, the debug
// overlay and the automation channel all speak in its pixels (origin
// top-left, y down), and the window shows it scaled to fit.
//
// Its width is always 750. Its height follows the phone screen's shape, as
// a mobile UI scaler that matches width does: 1334 on a 9:16 screen (the
// shape every screen is authored for), about 1667 on 1080 x 2400. A screen
// wider than 9:16 keeps 750 x 1334 and shows bars at its sides. The
// renderer sets it from the screen it opens on, before anything is laid out.
#include "engine/core/Math.h"

namespace engine::ReferenceCanvas {

inline constexpr int kWidth = 750;
inline constexpr int kAuthoredHeight = 1334;

// The canvas height for a screen of this many pixels (kAuthoredHeight for a
// screen of no size).
int heightFor(int screenWidth, int screenHeight);

// Fits the canvas to a screen's shape; reset() goes back to 750 x 1334.
void fitScreen(int screenWidth, int screenHeight);
void reset();

int width();
int height();
Vec2 size();
// How far the middle of the canvas lies below where it lies on the authored
// canvas: what UI anchored to the middle moves down on a tall screen.
float middleShift();

}  // namespace engine::ReferenceCanvas
