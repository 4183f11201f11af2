#pragma once
// The next moment something of the game is due: the end of a routine's timed
// wait, an Engine::after, the end of a tween, a reply the desktop SDK holds.
// A run on simulated time with nothing to do but wait (headless autoplay)
// asks it and runs one long frame up to that moment instead of many short
// ones: whatever is due then happens in that frame, as it would have in the
// frame of 1/60 s that reached it.
//
// A wait for the next frame (or for a condition that holds) is due at once:
// frame by frame its frame comes 1/60 s later. Something that keeps time in
// its update() notes when it next acts, each frame:
//
//   engine::Due::note(engine::Time::timePrecise() + (kPeriod - counted_));
//
// and a routine that moves something over the frames waits for
// anyLaterFrame() and notes its end.
#include <functional>
#include <limits>

namespace engine::Due {

constexpr double kNever = std::numeric_limits<double>::infinity();

// The earliest game time at which something is due: this frame's time or
// earlier when it waits for the next frame, kNever when nothing is due.
double next();

// A subsystem with a clock of its own answers the earliest game time at which
// it is due (kNever when it is not). Sources stay until removed.
int addSource(std::function<double()> earliest);
void removeSource(int id);

// Something counting time in this frame acts at gameTime. A note holds until
// the next frame begins.
void note(double gameTime);

// The frame loop forgets the notes of the frame before.
void beginFrame();

}  // namespace engine::Due
