// The desktop window through SDL's dummy video driver: the frame loop runs,
// and mouse events arrive as pointer input in canvas pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <cstring>

namespace engine {
namespace {

// A left press at the middle of the 450 x 800 window, as SDL delivers a mouse's.
void pushLeftPressAtWindowCentre() {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 225;
  e.button.y = 400;
  SDL_PushEvent(&e);
}

TEST(WindowTest, MouseEventsBecomeCanvasPointerInputAndTheLoopRuns) {
  Engine::reset();
  if (!Renderer::open({.headless = false, .windowWidth = 450, .windowHeight = 800}))
    GTEST_SKIP() << "no window with this video driver";
  EXPECT_FALSE(Renderer::headless());
  pushLeftPressAtWindowCentre();
  Renderer::pumpEvents();
  Engine::frame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_NEAR(Input::pointerPosition().x, 375, 1);
  EXPECT_NEAR(Input::pointerPosition().y, 667, 1);
  Engine::setTargetFrameRate(200);
  EXPECT_GE(runWindowLoop(0.1), 2);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  runWindowLoop(5);
  EXPECT_TRUE(Renderer::closeRequested());
  EXPECT_TRUE(Engine::quitRequested());
  Renderer::close();
  Engine::reset();
}

// A wait for input may leave SDL's poll marker in the queue; the events
// behind it still arrive in the next frame, not one frame later.
TEST(WindowTest, AClickAfterAWaitForInputArrivesInTheNextFrame) {
  Engine::reset();
  if (!Renderer::open({.headless = false, .windowWidth = 450, .windowHeight = 800}))
    GTEST_SKIP() << "no window with this video driver";
  Renderer::pumpEvents();
  SDL_PumpEvents();  // a pump that leaves its marker, as SDL_PollEvent's and a wait's do
  Renderer::waitForInput(0.01);
  pushLeftPressAtWindowCentre();
  Renderer::pumpEvents();
  Engine::frame();
  EXPECT_TRUE(Input::pointerDown());
  Renderer::close();
  Engine::reset();
}

// While something moves the loop holds its frame rate; a screen that stands
// still runs far fewer frames (and wakes at once for the player).
TEST(WindowTest, AStillScreenRunsFewFrames) {
  Engine::reset();
  if (!Renderer::open({.headless = false, .windowWidth = 450, .windowHeight = 800}))
    GTEST_SKIP() << "no window with this video driver";
  Engine::setTargetFrameRate(100);
  float x = 0;
  bool moving = true;
  int id = Renderer::addCollector([&](DrawList& out) {
    if (moving) x += 1;
    const Vec2 c[4] = {{x, 0}, {x + 50, 0}, {x + 50, 50}, {x, 50}};
    out.quad(nullptr, c, {0, 0}, {1, 1}, Color::white());
  });
  const long whileMoving = runWindowLoop(0.5);
  moving = false;
  const long standingStill = runWindowLoop(0.5);
  EXPECT_GT(whileMoving, 25);
  EXPECT_LT(standingStill, 20);
  Renderer::removeCollector(id);
  Renderer::close();
  Engine::setTargetFrameRate(60);
  Engine::reset();
}

// A frame that changes a little is drawn only where it changed; the window
// then shows what drawing it whole shows.
TEST(WindowTest, FramesDrawnInPartsShowWhatAWholeFrameShows) {
  Engine::reset();
  if (!Renderer::open({.headless = false, .windowWidth = 450, .windowHeight = 800}))
    GTEST_SKIP() << "no window with this video driver";
  if (Renderer::windowPixels().empty()) {
    Renderer::close();
    GTEST_SKIP() << "this renderer does not keep its picture";
  }
  PixelImage stripes(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = stripes.data() + y * stripes.pitch() + x * 4;
      p[0] = std::uint8_t(x * 4), p[1] = std::uint8_t(y * 4), p[2] = (x / 8 + y / 8) % 2 ? 220 : 40, p[3] = 255;
    }
  Texture background(stripes), sprite(stripes);
  int step = 0;
  auto quad = [](DrawList& out, Texture* t, float x, float y, float w, float h, Color c) {
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    out.quad(t, corners, {0, 0}, {1, 1}, c);
  };
  int id = Renderer::addCollector([&](DrawList& out) {
    quad(out, &background, 0, 0, 750, 1334, Color::white());
    quad(out, &sprite, 100.f + step * 7.3f, 300.f + step * 3.1f, 90, 120, Color(1, 1, 1, 0.8f));
    // A turned picture: triangles, not a blit.
    const float cx = 500, cy = 900 - step * 5.f;
    const Vertex v[4] = {{{cx, cy - 60}, Color::white(), {0, 0}},
                         {{cx + 60, cy}, Color::white(), {1, 0}},
                         {{cx, cy + 60}, Color::white(), {1, 1}},
                         {{cx - 60, cy}, Color(1, 0.5f, 0.5f, 1), {0, 1}}};
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    out.triangles(&sprite, v, 4, idx, 6);
    quad(out, nullptr, 0, 0, 750, 1334, Color(0, 0, 0, 0.3f));  // a dialog's dark cover
  });
  EXPECT_TRUE(Renderer::drawFrame());
  EXPECT_FALSE(Renderer::drawFrame()) << "nothing changed: nothing drawn";
  for (step = 1; step <= 12; ++step) {
    if (step == 6) background.update(stripes);  // new pixels, same look
    ASSERT_TRUE(Renderer::drawFrame());
    PixelImage parts = Renderer::windowPixels();
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    Renderer::pumpEvents();
    ASSERT_TRUE(Renderer::drawFrame()) << "an exposed window is drawn whole";
    PixelImage whole = Renderer::windowPixels();
    ASSERT_EQ(parts.width(), whole.width());
    int differ = 0;
    for (int y = 0; y < whole.height(); ++y)
      differ += std::memcmp(parts.data() + y * parts.pitch(), whole.data() + y * whole.pitch(), whole.pitch()) != 0;
    EXPECT_EQ(differ, 0) << "rows that differ at step " << step;
  }
  Renderer::removeCollector(id);
  Renderer::close();
  Engine::reset();
}

}  // namespace
}  // namespace engine
