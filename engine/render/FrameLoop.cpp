#include "engine/render/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Due.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// A screen that stood still for this many frames...
constexpr int kQuietFrames = 2;
// ...runs a frame at least this often: what changes without telling when
// (a text set in an update, an answer arriving) shows at most this late.
constexpr double kQuietWait = 0.05;
}  // namespace

long runWindowLoop(double maxSeconds, const std::function<bool()>& beforeFrame) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  long frames = 0;
  int quiet = 0;  // frames in a row that changed nothing on the screen
  while (!Engine::quitRequested()) {
    const auto frameStart = Clock::now();
    if (maxSeconds >= 0 && std::chrono::duration<double>(frameStart - start).count() >= maxSeconds) break;
    Renderer::pumpEvents();
    if (beforeFrame && !beforeFrame()) break;
    if (Engine::quitRequested()) break;
    Engine::frame();
    const bool drew = Renderer::drawFrame();
    ++frames;
    quiet = drew ? 0 : quiet + 1;
    double wait = 1.0 / Engine::targetFrameRate();
    if (quiet >= kQuietFrames) {
      // Nothing on the screen moves: the next frame comes when something is
      // due (engine::Due), when the player does something, or after kQuietWait.
      const double due = Due::next() - Time::timePrecise();
      wait = std::max(wait, std::min(due, kQuietWait));
    }
    const auto until = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
    if (quiet >= kQuietFrames) Renderer::waitForInput(std::chrono::duration<double>(until - Clock::now()).count());
    const auto left = until - Clock::now();
    if (left > Clock::duration::zero() && quiet < kQuietFrames) std::this_thread::sleep_for(left);
  }
  return frames;
}

}  // namespace engine
