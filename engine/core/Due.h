#pragma once
// The next moment something of the game is due: the end of a routine's timed
// wait, an Engine::after, the end of a tween, a reply the desktop SDK holds.
// A run on simulated time with nothing to do but wait (headless autoplay)
// asks it and runs one long frame up to that moment instead of many short
// ones: whatever is due then happens in that frame, as it would have in the
// frame of 1/60 s that reached it.
//
// Waits for the next frame or for a condition are not moments: they are met
// by whichever frame comes next. Something that keeps time in its update()
// notes when it next acts, each frame:
//
//   engine::Due::note(engine::Time::timePrecise() + (kPeriod - counted_));
#include <functional>
#include <limits>

namespace engine::Due {

constexpr double kNever = std::numeric_limits<double>::infinity();

// The earliest game time after this frame's at which something is due;
// kNever when nothing is.
double next();

// A subsystem with a clock of its own answers the earliest game time after
// `after` at which it is due (kNever when none). Sources stay until removed.
int addSource(std::function<double(double after)> earliest);
void removeSource(int id);

// Something counting time in this frame's update acts at gameTime. A note
// holds until the next frame begins.
void note(double gameTime);

// The frame loop forgets the notes of the frame before.
void beginFrame();

}  // namespace engine::Due
