// What the canvas draws, read back from the software renderer.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

namespace engine::ui {
namespace {

// Draws into a headless renderer and reads pixels back. The canvas centre is pixel (375, 667);
// canvas y grows upwards and pixel rows grow downwards, so a box at y 300 is centred on row 667 -
// 300.
class DrawingTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ASSERT_TRUE(Renderer::open({.headless = true}));
    // A black background makes an uncovered pixel read 0x000000ff, the value the tests use for
    // "nothing drawn here".
    Renderer::setClearColor(Color::black());
  }
  void TearDown() override {
    // The reverse of SetUp: the UI goes first, while the renderer is still open.
    UiFixture::TearDown();
    Renderer::close();
  }
  Image* colourBox(const char* name, Node* parent, Vec2 pos, Vec2 size, std::uint32_t rgba) {
    auto* img = box(name, parent, pos, size)->getComponent<Image>();
    img->color = Color::rgba(rgba);
    return img;
  }
};

TEST_F(DrawingTest, LaterSiblingsDrawOnTopUnlessANodeDrawsAbove) {
  auto* a = colourBox("A", nullptr, {0, 0}, {200, 200}, 0xff0000ff);
  colourBox("B", nullptr, {50, 0}, {200, 200}, 0x00ff00ff);
  auto img = Renderer::capture();
  // A spans columns 275 to 475 and B 325 to 525, so column 395 lies in both and shows whichever is
  // drawn last.
  EXPECT_EQ(img.rgba(375 + 20, 667), 0x00ff00ffu);
  setDrawAbove(a->node(), true);
  img = Renderer::capture();
  EXPECT_EQ(img.rgba(375 + 20, 667), 0xff0000ffu);
  setDrawAbove(a->node(), false);
  img = Renderer::capture();
  EXPECT_EQ(img.rgba(375 + 20, 667), 0x00ff00ffu);
}

TEST_F(DrawingTest, BoardPiecesDrawOverTheBarAndPopUpsOverThePieces) {
  auto* bar = colourBox("Bar", nullptr, {0, 0}, {300, 300}, 0x0000ffff);
  auto* piece = Node::create("Piece");
  piece->localPosition = {0, 0, -5};
  auto* r = piece->addComponent<MeshRenderer>();
  r->color = Color{1, 0, 0, 1};
  // Two triangles that share the diagonal from corner 0 to corner 2 make a square.
  r->setMesh({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, {0, 1, 2, 0, 2, 3});
  auto img = Renderer::capture();
  EXPECT_EQ(img.rgba(375, 667), 0xff0000ffu);
  EXPECT_EQ(img.rgba(375 + 100, 667), 0x0000ffffu);
  // Raising the bar with order 10 puts it over the world mesh too, not just over other canvas
  // nodes.
  setDrawAbove(bar->node(), true, 10);
  img = Renderer::capture();
  EXPECT_EQ(img.rgba(375, 667), 0x0000ffffu);
}

TEST_F(DrawingTest, FilledImagesDrawTheirShare) {
  auto* h = colourBox("H", nullptr, {0, 300}, {200, 50}, 0xffffffff);
  h->type = Image::Type::Filled;
  h->fillAmount = 0.25f;
  auto* r = colourBox("R", nullptr, {0, -200}, {200, 200}, 0xffffffff);
  r->type = Image::Type::Filled;
  r->fillMethod = Image::FillMethod::Radial360;
  r->fillOrigin = 2;  // from the top, clockwise
  r->fillAmount = 0.25f;
  auto img = Renderer::capture();
  int hy = 667 - 300;
  // The bar spans columns 275 to 475 and a quarter of it is 50 px, so the fill ends at 325: column
  // 285 is lit and 335 is not.
  EXPECT_EQ(img.rgba(375 - 100 + 10, hy), 0xffffffffu);
  EXPECT_EQ(img.rgba(375 - 100 + 60, hy), 0x000000ffu);
  // The box lies below the centre, at canvas y -200, hence the plus. A quarter turn clockwise from
  // the top covers just the upper right quarter.
  int ry = 667 + 200;
  EXPECT_EQ(img.rgba(375 + 50, ry - 50), 0xffffffffu);  // upper right quarter
  EXPECT_EQ(img.rgba(375 - 50, ry - 50), 0x000000ffu);
  EXPECT_EQ(img.rgba(375 + 50, ry + 50), 0x000000ffu);
}

TEST_F(DrawingTest, RoundedBoxesKeepTheirCornersWhenStretched) {
  auto* b = colourBox("Panel", nullptr, {0, 0}, {400, 100}, 0xffffffff);
  b->shape = Image::Shape::RoundedRect;
  b->cornerRadius = 30;
  auto img = Renderer::capture();
  EXPECT_EQ(img.rgba(375, 667), 0xffffffffu);
  EXPECT_EQ(img.rgba(375 - 195, 667), 0xffffffffu);  // middle of the left edge
  // This pixel is one in from both edges. The corner's arc is centred 30 px in, so the pixel is 29
  // px away from it on both axes, about 41 px in all, which is outside the radius of 30.
  EXPECT_EQ(img.rgba(375 - 199, 667 - 49), 0x000000ffu);  // the corner is cut
}

TEST_F(DrawingTest, MasksClipAndGroupsFade) {
  auto* view = box("View", nullptr, {0, 0}, {100, 100}, false);
  view->addComponent<RectMask>();
  colourBox("Wide", view, {0, 0}, {400, 50}, 0xffffffff);
  auto* faded = colourBox("Faded", nullptr, {0, 400}, {100, 100}, 0xffffffff);
  faded->node()->addComponent<CanvasGroup>()->alpha = 0.5f;
  auto img = Renderer::capture();
  EXPECT_EQ(img.rgba(375, 667), 0xffffffffu);
  // Column 475 is inside the 400 px child but outside the mask, which ends at 425.
  EXPECT_EQ(img.rgba(375 + 100, 667), 0x000000ffu);
  Color c = img.pixel(375, 667 - 400);
  // White at half alpha over black gives 0.5; the tolerance leaves room for 8-bit rounding.
  EXPECT_NEAR(c.r, 0.5f, 0.02f);
}

TEST_F(DrawingTest, LabelsRasteriseOnceUntilTheyChange) {
  auto* n = makeUiNode("Label", canvasNode, {400, 60});
  auto* t = n->addComponent<Text>();
  t->setText("获得<color=#ff0000>300</color>元");
  t->color = Color::white();
  t->alignment = TextAnchor::MiddleCenter;
  // Repeated captures of an unchanged label must reuse its image.
  for (int i = 0; i < 3; ++i) Renderer::capture();
  EXPECT_EQ(t->rasterCount(), 1u);
  t->color = Color{1, 1, 1, 0.5f};  // a fade needs no new image
  Renderer::capture();
  EXPECT_EQ(t->rasterCount(), 1u);
  t->setText("获得<color=#ff0000>500</color>元");
  Renderer::capture();
  Renderer::capture();
  EXPECT_EQ(t->rasterCount(), 2u);
  // Font size is a plain field, so the change has to be noticed at the next draw.
  t->fontSize = 40;
  auto img = Renderer::capture();
  EXPECT_EQ(t->rasterCount(), 3u);
  // Something red is drawn around the middle of the label.
  int red = 0;
  for (int x = 275; x < 475; ++x)
    for (int y = 640; y < 694; ++y) {
      Color c = img.pixel(x, y);
      // The label is at half alpha over black, so full red reads about 0.5 and the limit sits just
      // below. White glyphs fail the green test.
      if (c.r > 0.4f && c.g < 0.2f) ++red;
    }
  EXPECT_GT(red, 30);
}

}  // namespace
}  // namespace engine::ui
