#pragma once
// Frame time. Uptime is real seconds since start, read at frame start (all
// readings in one frame agree); under simulation it advances by the simulated
// frame deltas instead, without sleeping. The game never scales time, so game
// time and uptime advance at the same rate (in real time a stalled frame
// counts as at most a third of a second of game time).
#include <cstdint>

namespace engine::Time {

float uptime();        // seconds since application start, at this frame's start
double uptimePrecise();
float time();          // game time: seconds since the first frame
double timePrecise();
float deltaTime();     // seconds since the previous frame
std::uint64_t frameCount();
bool simulated();

// Used by the engine loop.
void setSimulated(bool simulated);
void beginFrame(double simulatedDelta);
void reset();

}  // namespace engine::Time
