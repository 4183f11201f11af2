#pragma once
// The desktop loop: window events, one engine frame, the drawn frame, then a
// sleep to hold the target frame rate. Runs until the engine is asked to quit,
// the window closes or maxSeconds of real time have passed (< 0: no limit).
namespace engine {

// Answers the number of frames run.
long runWindowLoop(double maxSeconds = -1);

}  // namespace engine
