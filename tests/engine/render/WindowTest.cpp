// The desktop window through SDL's dummy video driver: the frame loop runs,
// and mouse events arrive as pointer input in canvas pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/FrameLoop.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

TEST(WindowTest, MouseEventsBecomeCanvasPointerInputAndTheLoopRuns) {
  Engine::reset();
  if (!Renderer::open({.headless = false, .windowWidth = 450, .windowHeight = 800}))
    GTEST_SKIP() << "no window with this video driver";
  EXPECT_FALSE(Renderer::headless());
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 225;
  e.button.y = 400;
  SDL_PushEvent(&e);
  Renderer::pumpEvents();
  Engine::frame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_NEAR(Input::pointerPosition().x, 375, 1);
  EXPECT_NEAR(Input::pointerPosition().y, 667, 1);
  Engine::setTargetFrameRate(200);
  EXPECT_GT(runWindowLoop(0.1), 3);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  runWindowLoop(5);
  EXPECT_TRUE(Renderer::closeRequested());
  EXPECT_TRUE(Engine::quitRequested());
  Renderer::close();
  Engine::reset();
}

}  // namespace
}  // namespace engine
