#include "engine/core/Time.h"

#include <chrono>

namespace engine::Time {
namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point startPoint = Clock::now();
bool isSimulated = false;
double up = 0, game = 0, delta = 0;
std::uint64_t frames = 0;
constexpr double kMaxDelta = 1.0 / 3.0;
}  // namespace

float uptime() { return float(up); }
double uptimePrecise() { return up; }
float time() { return float(game); }
double timePrecise() { return game; }
float deltaTime() { return float(delta); }
std::uint64_t frameCount() { return frames; }
bool simulated() { return isSimulated; }

void setSimulated(bool s) { isSimulated = s; }

void beginFrame(double simulatedDelta) {
  double before = up;
  if (isSimulated) {
    up += simulatedDelta;
  } else {
    up = std::chrono::duration<double>(Clock::now() - startPoint).count();
  }
  // Like any engine, a long stall (a debugger, a slow load) counts as at most
  // a third of a second of game time. A simulated frame is as long as it is
  // asked to be: a headless run jumps over idle time in long frames.
  delta = up - before;
  if (!isSimulated && delta > kMaxDelta) delta = kMaxDelta;
  game += delta;
  ++frames;
}

void reset() {
  startPoint = Clock::now();
  up = game = delta = 0;
  frames = 0;
}

}  // namespace engine::Time
