#include "engine/core/ReferenceCanvas.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

TEST(ReferenceCanvasTest, KeepsTheWidthAndTakesTheScreensShape) {
  struct Case {
    int w, h, height;
    const char* what;
  } cases[] = {
      {750, 1334, 1334, "the authored phone"},
      {1080, 1920, 1334, "9:16 rounds to the authored height"},
      {450, 800, 1334, "the default window"},
      {1080, 2400, 1667, "20:9"},
      {1080, 2340, 1625, "19.5:9"},
      {1536, 2048, 1334, "a tablet wider than 9:16 keeps 1334 and shows bars"},
      {0, 0, 1334, "no screen"},
      {-5, 2400, 1334, "a screen of no width"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReferenceCanvas::heightFor(c.w, c.h), c.height) << c.what;
}

class TallScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    ASSERT_TRUE(Renderer::open({.headless = true, .screenWidth = 1080, .screenHeight = 2400}));
  }
  void TearDown() override {
    Renderer::close();
    Engine::reset();
  }
};

TEST_F(TallScreenTest, TheCanvasFollowsTheScreenAndFillsIt) {
  EXPECT_EQ(ReferenceCanvas::width(), 750);
  EXPECT_EQ(ReferenceCanvas::height(), 1667);
  const PixelImage shot = Renderer::capture();
  EXPECT_EQ(shot.width(), 750);
  EXPECT_EQ(shot.height(), 1667);
  // The phone screen shows the canvas edge to edge, no bars.
  const Letterbox box = Renderer::letterbox();
  EXPECT_NEAR(box.scale, 1.44f, 1e-3);
  EXPECT_LT(box.offset.x, 0.5f);
  EXPECT_LT(box.offset.y, 0.5f);
  const Vec2 bottomRight = box.toCanvas({1080, 2400});
  EXPECT_NEAR(bottomRight.x, 750, 0.5);
  EXPECT_NEAR(bottomRight.y, 1667, 0.5);
}

TEST_F(TallScreenTest, TheCameraKeepsItsScaleAndShowsMoreAboveAndBelow) {
  Camera::reset();
  EXPECT_NEAR(Camera::pixelsPerUnit(), 10, 1e-3);
  EXPECT_NEAR(Camera::halfHeight(), 83.35f, 1e-2);
  // The camera's centre is the canvas's middle; a world unit is still 10 pixels.
  const Vec2 middle = Camera::worldToScreen({0, 0, 0});
  EXPECT_NEAR(middle.x, 375, 1e-3);
  EXPECT_NEAR(middle.y, 833.5f, 1e-3);
  const Vec3 top = Camera::screenToWorld({375, 0});
  EXPECT_NEAR(top.y, 83.35f, 1e-2);
  // Asked for a half-height, it shows that much of the tall canvas.
  Camera::setHalfHeight(41.675f);
  EXPECT_NEAR(Camera::pixelsPerUnit(), 20, 1e-3);
  Camera::reset();
}

TEST_F(TallScreenTest, ClosingPutsTheAuthoredCanvasBack) {
  Renderer::close();
  EXPECT_EQ(ReferenceCanvas::height(), 1334);
  Camera::reset();
  // Exactly as before on the authored canvas: the board's geometry depends on it.
  EXPECT_EQ(Camera::halfHeight(), 66.7f);
  ASSERT_TRUE(Renderer::open({.headless = true}));
  EXPECT_EQ(Renderer::capture().height(), 1334);
}

}  // namespace
}  // namespace engine
