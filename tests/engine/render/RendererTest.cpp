/*
 * Draws through a headless Renderer and checks single pixels of the captured canvas. Content comes
 * in two ways: collectors that fill a DrawList directly in canvas pixels, with y down, and scene
 * nodes whose components are placed by the camera, with y up and ten pixels to a unit. The scene
 * tests run Engine::frame once before capturing. Engine, Renderer and collectors are global state,
 * so the fixture sets them up and takes them down around each test; the letterbox and camera tests
 * need no renderer.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    ASSERT_TRUE(Renderer::open({.headless = true}));
    Renderer::setClearColor(Color::black());
  }
  void TearDown() override {
    // Collectors outlive the test body unless removed, and a leftover one would draw into the next
    // test's capture.
    for (int id : ids_) Renderer::removeCollector(id);
    Engine::reset();
    Renderer::close();
  }
  void collector(Renderer::Collector c) { ids_.push_back(Renderer::addCollector(std::move(c))); }
  std::vector<int> ids_;
};

// Writes the corners in the order top left, top right, bottom right, bottom left, which matches
// the texture corners {0, 0} and {1, 1} passed to quad.
Vec2 box(float x, float y, float w, float h, Vec2 out[4]) {
  out[0] = {x, y};
  out[1] = {x + w, y};
  out[2] = {x + w, y + h};
  out[3] = {x, y + h};
  return out[0];
}

TEST_F(RendererTest, CaptureReadsBackWhatWasDrawnInSortOrder) {
  collector([](DrawList& d) {
    Vec2 c[4];
    // Submitted first but on a higher order: must end up on top.
    box(100, 100, 200, 200, c);
    // The middle value of the key decides here: 5 draws after 0, so red covers blue although it
    // was submitted first. The key stays set until changed, so the green quad also uses 0.
    d.setKey({0, 5, 0});
    d.quad(nullptr, c, {0, 0}, {1, 1}, Color{1, 0, 0, 1});
    d.setKey({0, 0, 0});
    d.quad(nullptr, c, {0, 0}, {1, 1}, Color{0, 0, 1, 1});
    box(400, 400, 50, 50, c);
    d.quad(nullptr, c, {0, 0}, {1, 1}, Color{0, 1, 0, 1});
  });
  PixelImage img = Renderer::capture();
  ASSERT_EQ(img.width(), 750);
  ASSERT_EQ(img.height(), 1334);
  EXPECT_EQ(img.rgba(150, 150), 0xff0000ffu);
  EXPECT_EQ(img.rgba(420, 420), 0x00ff00ffu);
  EXPECT_EQ(img.rgba(10, 10), 0x000000ffu);
}

TEST_F(RendererTest, ClipRectLimitsDrawing) {
  collector([](DrawList& d) {
    Vec2 c[4];
    box(0, 0, 750, 1334, c);
    // The clip covers 100 to 110 on both axes: x = 105 is inside, 95 and 115 are outside.
    d.setClip(ClipRect{100, 100, 10, 10});
    d.quad(nullptr, c, {0, 0}, {1, 1}, Color::white());
  });
  PixelImage img = Renderer::capture();
  EXPECT_EQ(img.rgba(105, 105), 0xffffffffu);
  EXPECT_EQ(img.rgba(95, 105), 0x000000ffu);
  EXPECT_EQ(img.rgba(115, 105), 0x000000ffu);
}

TEST_F(RendererTest, TexturedQuadSamplesTheTexture) {
  PixelImage px(2, 1);
  px.setPixel(0, 0, Color{1, 0, 0, 1});
  px.setPixel(1, 0, Color{0, 0, 1, 1});
  auto tex = Texture::make(px, false);
  collector([tex](DrawList& d) {
    Vec2 c[4];
    box(0, 0, 200, 100, c);
    d.quad(tex.get(), c, {0, 0}, {1, 1}, Color::white());
  });
  PixelImage img = Renderer::capture();
  // Two texels stretched over 200 pixels take 100 each, so x = 50 and x = 150 lie in the middle of
  // a texel, away from the seam.
  EXPECT_EQ(img.rgba(50, 50), 0xff0000ffu);
  EXPECT_EQ(img.rgba(150, 50), 0x0000ffffu);
}

TEST_F(RendererTest, WorldSpritesFollowTheCameraAndDepth) {
  PixelImage red(10, 10, Color{1, 0, 0, 1}), green(10, 10, Color{0, 1, 0, 1});
  auto placed = Node::create("placed");
  placed->localPosition = {0, 0, -5};
  auto* a = placed->addComponent<SpriteRenderer>();
  // Ten pixels at one pixel per unit make 10 units, or 100 canvas pixels: this sprite spans x 325
  // to 425, and the dragged one, shifted by 5 units, 375 to 475.
  a->sprite = Sprite::fromTexture(Texture::make(red), 1);  // 10 x 10 units
  auto dragged = Node::create("dragged");
  dragged->localPosition = {5, 0, -6};
  auto* b = dragged->addComponent<SpriteRenderer>();
  b->sprite = Sprite::fromTexture(Texture::make(green), 1);
  Engine::frame();
  PixelImage img = Renderer::capture();
  // World (0,0) is the canvas centre; 1 unit = 10 px, y up.
  EXPECT_EQ(img.rgba(375 - 30, 667), 0xff0000ffu);
  EXPECT_EQ(img.rgba(375 + 30, 667), 0x00ff00ffu);  // nearer: drawn over the placed one
  EXPECT_EQ(img.rgba(375 + 80, 667), 0x00ff00ffu);
  EXPECT_EQ(img.rgba(375 + 120, 667), 0x000000ffu);
  // The sprites reach 50 pixels above the centre, so 60 is already background.
  EXPECT_EQ(img.rgba(375, 667 - 60), 0x000000ffu);
}

TEST_F(RendererTest, MeshRendererFillsItsTriangles) {
  auto n = Node::create("piece");
  auto* m = n->addComponent<MeshRenderer>();
  m->color = Color{1, 1, 0, 1};
  // A right triangle with legs of 100 pixels. The point (2, 2) is inside since 2 + 2 < 10, while
  // (8, 8) is past the slanted edge.
  m->setMesh({{0, 0}, {10, 0}, {0, 10}}, {0, 1, 2});
  Engine::frame();
  PixelImage img = Renderer::capture();
  EXPECT_EQ(img.rgba(375 + 20, 667 - 20), 0xffff00ffu);
  EXPECT_EQ(img.rgba(375 + 80, 667 - 80), 0x000000ffu);  // beyond the hypotenuse
  n->setActive(false);
  // No Engine::frame in between: the capture itself must leave out an inactive node.
  img = Renderer::capture();
  EXPECT_EQ(img.rgba(375 + 20, 667 - 20), 0x000000ffu);
}

TEST_F(RendererTest, ScreenshotWritesAPngThatLoadsBack) {
  testsupport::ScratchDir dir;
  collector([](DrawList& d) {
    Vec2 c[4];
    box(0, 0, 10, 10, c);
    d.quad(nullptr, c, {0, 0}, {1, 1}, Color{0, 0, 1, 1});
  });
  auto file = (dir.path() / "shot.png").string();
  ASSERT_TRUE(Renderer::saveScreenshot(file));
  auto back = PixelImage::loadFile(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 750);
  EXPECT_EQ(back->rgba(5, 5), 0x0000ffffu);
  // Saving into a folder that doesn't exist must report failure.
  EXPECT_FALSE(Renderer::saveScreenshot((dir.path() / "missing" / "x.png").string()));
}

TEST(LetterboxTest, FitsTheCanvasAndCentresIt) {
  struct Case {
    int w, h;
    // For 450 x 800 the height is the tighter fit, 800 / 1334 = 0.5997, which the tolerance
    // accepts as 0.6. For 1500 x 1334 the spare 750 pixels split into 375 on each side.
    float scale, ox, oy;
  } cases[] = {{750, 1334, 1, 0, 0}, {450, 800, 0.6f, 0, (800 - 1334 * 0.6f) / 2}, {1500, 1334, 1, 375, 0}};
  for (auto& c : cases) {
    auto b = letterboxFor(c.w, c.h);
    EXPECT_NEAR(b.scale, c.scale, 1e-3);
    EXPECT_NEAR(b.offset.x, c.ox, 0.5);
    EXPECT_NEAR(b.offset.y, c.oy, 0.5);
    Vec2 back = b.toCanvas(b.toOutput({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
  }
}

TEST(CameraTest, OneUnitIsTenPixels) {
  Camera::reset();
  EXPECT_NEAR(Camera::pixelsPerUnit(), 10, 1e-3);
  // Half the canvas is 375 x 667 pixels, or 37.5 x 66.7 units, so this point is the top left
  // corner; y changes sign between world and screen.
  Vec2 s = Camera::worldToScreen({-37.5f, 66.7f, 0});
  EXPECT_NEAR(s.x, 0, 1e-3);
  EXPECT_NEAR(s.y, 0, 1e-2);
  Vec3 w = Camera::screenToWorld({750, 1334});
  EXPECT_NEAR(w.x, 37.5f, 1e-3);
  EXPECT_NEAR(w.y, -66.7f, 1e-3);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RendererTest, CaptureFilterSeesWhereCommandsComeFrom) {
  auto n = Node::create("world");
  auto* m = n->addComponent<MeshRenderer>();
  m->setMesh({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 1, 2, 0, 2, 3});
  collector([](DrawList& d) {
    Vec2 c[4];
    box(0, 0, 10, 10, c);
    d.quad(nullptr, c, {0, 0}, {1, 1}, Color::white());
  });
  // The filter keeps commands tagged as world drawing, so the collector's quad at the corner drops
  // out.
  PixelImage world = Renderer::capture([](const DrawList::Command& c) { return c.tag == kDrawWorld; });
  EXPECT_EQ(world.rgba(375, 667), 0xffffffffu);
  // The value is 0, not the opaque black 0x000000ff that an unfiltered capture shows as
  // background.
  EXPECT_EQ(world.rgba(5, 5), 0u);  // transparent where nothing was kept
}

}  // namespace
}  // namespace engine
