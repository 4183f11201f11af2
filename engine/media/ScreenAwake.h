#pragma once
// Keeping the display from dimming or sleeping while the game runs.
namespace engine::screen {

// Applies now when a window system is running and to any window opened later.
void setKeepAwake(bool keepAwake);
bool keepAwake();

}  // namespace engine::screen
