#pragma once
// Where the developer tools sit on the game screen: one row in the strip
// between the picture's frame and the piece bar, the one place of the game
// page that holds no text and no button. The error window opens above the
// row, so the row's buttons stay free to hide it again. Canvas pixels (the
// scenes place the "测试" button in the middle of the row themselves). The
// row keeps to the board, which stays in the middle of a taller screen.
#include "engine/core/ReferenceCanvas.h"
#include "engine/debugui/DebugOverlay.h"

namespace DevtoolsDock {

inline constexpr float kAuthoredRowTop = 949;  // on the 750 x 1334 canvas
inline constexpr float kRowHeight = 30;
inline constexpr float kLeft = 12;      // "ShowError" and "Clear" start here
inline constexpr float kRight = 738;    // the frame-rate read-out ends here
inline constexpr float kWindowGap = 8;  // between the error window and the row

inline float RowTop() { return kAuthoredRowTop + engine::ReferenceCanvas::middleShift(); }

// Overlay (GUI) pixels per canvas pixel.
inline float GuiPerCanvas() { return engine::debugui::screenWidth() / engine::ReferenceCanvas::kWidth; }

}  // namespace DevtoolsDock
