#pragma once
// Pointer and key input for the current frame. Positions are reference-canvas
// pixels (engine/core/ReferenceCanvas.h, origin top-left). The window, tests and the automation
// channel inject events; each frame takes the events queued before it.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::Input {

bool pointerDown();  // pressed in this frame
bool pointerHeld();  // down at the end of this frame's events
bool pointerUp();    // released in this frame
Vec2 pointerPosition();
int touchCount();
bool keyDown(std::string_view key);  // "Escape", "P", "Space", "Q", ...
// Text typed in this frame (UTF-8), for text fields.
const std::string& textTyped();

enum class PointerEvent { Down, Move, Up };
void injectPointer(PointerEvent event, Vec2 position);
void injectTouchCount(int count);  // extra fingers (the primary pointer counts as one)
void injectKey(std::string key);
void injectText(std::string utf8);

// A press the developer overlay keeps for itself: from the frame it began to
// its release the game sees no pointer (down, held, up and the touch count
// answer nothing). The overlay itself reads the raw state.
void holdPress();
bool pressHeld();
bool rawPointerDown();
bool rawPointerHeld();

void beginFrame();
void reset();

}  // namespace engine::Input
