#pragma once
// The desktop loop: window events, one engine frame, the drawn frame, then a
// sleep to hold the target frame rate. Runs until the engine is asked to quit,
// the window closes, `beforeFrame` answers false or maxSeconds of real time
// have passed (< 0: no limit).
#include <functional>

namespace engine {

// Answers the number of frames run. `beforeFrame` runs after the window's
// events, before each frame (the automation channel takes its commands there).
long runWindowLoop(double maxSeconds = -1, const std::function<bool()>& beforeFrame = {});

}  // namespace engine
