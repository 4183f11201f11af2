#include "engine/render/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

long runWindowLoop(double maxSeconds, const std::function<bool()>& beforeFrame) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  long frames = 0;
  while (!Engine::quitRequested()) {
    const auto frameStart = Clock::now();
    if (maxSeconds >= 0 && std::chrono::duration<double>(frameStart - start).count() >= maxSeconds) break;
    Renderer::pumpEvents();
    if (beforeFrame && !beforeFrame()) break;
    if (Engine::quitRequested()) break;
    Engine::frame();
    Renderer::drawFrame();
    ++frames;
    const auto budget = std::chrono::duration<double>(1.0 / Engine::targetFrameRate());
    const auto spent = Clock::now() - frameStart;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  return frames;
}

}  // namespace engine
