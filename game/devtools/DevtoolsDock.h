#pragma once
// Where the developer tools sit on the game screen: one row in the strip
// between the picture's frame and the piece bar, the one place of the game
// page that holds no text and no button. The error window opens above the
// row, so the row's buttons stay free to hide it again. Canvas pixels (the
// scenes place the "测试" button in the middle of the row themselves).
#include "engine/debugui/DebugOverlay.h"
#include "engine/render/Camera.h"

namespace DevtoolsDock {

inline constexpr float kRowTop = 949;
inline constexpr float kRowHeight = 30;
inline constexpr float kLeft = 12;      // "ShowError" and "Clear" start here
inline constexpr float kRight = 738;    // the frame-rate read-out ends here
inline constexpr float kWindowGap = 8;  // between the error window and the row

// Overlay (GUI) pixels per canvas pixel.
inline float GuiPerCanvas() { return engine::debugui::screenWidth() / engine::Camera::kCanvasWidth; }

}  // namespace DevtoolsDock
