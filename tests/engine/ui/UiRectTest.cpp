/*
 * Checks how anchors, pivot, size delta and position turn into a rectangle on a 750 by 1334
 * canvas, and how that rectangle follows changes above it. Anchors and positions count upwards
 * from the bottom left, while screenRect answers from the top left with y downwards, so the
 * expected y values are flipped. Later tests cover local moves and scaling, world positions and
 * the native size of sprites.
 */
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include "engine/ui/Inspect.h"
#include "support/UiFixture.h"

namespace engine::ui {
namespace {

class UiRectTest : public testsupport::UiFixture {};

void expectRect(const ScreenRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.05f);
  EXPECT_NEAR(r.y, y, 0.05f);
  EXPECT_NEAR(r.w, w, 0.05f);
  EXPECT_NEAR(r.h, h, 0.05f);
}

TEST_F(UiRectTest, AnchorsPivotAndPositionPlaceTheRectangle) {
  // For the bottom-right row the anchor (1, 0) is screen point (750, 1334). The position (-5, 5)
  // moves the pivot to (745, 1329), and as the pivot is the box's own bottom right corner, 80 by
  // 40 puts the top left at (665, 1289).
  struct Case {
    const char* name;
    Vec2 aMin, aMax, pivot, sizeDelta, pos;
    ScreenRect expect;
  } cases[] = {
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {325, 642, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {10, -20}, {10, 20, 200, 100}},
      {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {80, 40}, {-5, 5}, {665, 1289, 80, 40}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 750, 1334}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {-20, 120}, {0, 0}, {10, 0, 730, 120}},
      {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {50, 100, 650, 1134}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* n = makeUiNode(c.name, canvasNode);
    auto* r = UiRect::of(n);
    r->setAnchors(c.aMin, c.aMax);
    r->setPivot(c.pivot);
    r->setSizeDelta(c.sizeDelta);
    r->setAnchoredPosition(c.pos);
    expectRect(screenRect(*n), c.expect.x, c.expect.y, c.expect.w, c.expect.h);
    // Reading the position back guards against the setters shifting it while they place the node.
    EXPECT_NEAR(r->anchoredPosition().x, c.pos.x, 1e-3);
    EXPECT_NEAR(r->anchoredPosition().y, c.pos.y, 1e-3);
  }
}

TEST_F(UiRectTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
  auto* panel = box("Panel", nullptr, {0, 0}, {400, 400}, false);
  auto* corner = box("Corner", panel, {0, 0}, {40, 40}, false);
  auto* cr = UiRect::of(corner);
  cr->setAnchors({1, 1}, {1, 1});
  cr->setPivot({1, 1});
  cr->setAnchoredPosition({-10, -10});
  auto* fill = box("Fill", panel, {0, 0}, {0, 0}, false);
  UiRect::of(fill)->stretchToParent();
  // The panel's right edge is at 575 and its top at 467. The corner box sits 10 inside both, so
  // its left edge is 575 - 10 - 40 = 525 and its top 477.
  expectRect(screenRect(*corner), 375 + 200 - 50, 667 - 200 + 10, 40, 40);
  UiRect::of(panel)->setSize({600, 200});
  expectRect(screenRect(*corner), 375 + 300 - 50, 667 - 100 + 10, 40, 40);
  expectRect(screenRect(*fill), 75, 567, 600, 200);
  // The resize moved the box on screen, but its offset from the anchor has to stay as it was set.
  EXPECT_NEAR(cr->anchoredPosition().x, -10, 1e-3);
}

// Sizes are kept between questions: each change of the tree or of a
// rectangle above must show in the next answer.
TEST_F(UiRectTest, StretchedSizesFollowTheRectanglesAbove) {
  auto* panel = box("Panel", nullptr, {0, 0}, {400, 200}, false);
  auto* middle = box("Middle", panel, {0, 0}, {0, 0}, false);
  UiRect::of(middle)->stretchToParent();
  auto* inner = box("Inner", middle, {0, 0}, {-20, -10}, false);
  auto* ir = UiRect::of(inner);
  ir->setAnchors({0, 0}, {1, 1});
  auto* holder = Node::create("Holder", canvasNode);  // no rectangle yet
  auto expectInner = [&](Vec2 size, const char* step) {
    EXPECT_NEAR(ir->size().x, size.x, 1e-3) << step;
    EXPECT_NEAR(ir->size().y, size.y, 1e-3) << step;
  };
  expectInner({380, 190}, "first look");
  UiRect::of(panel)->setSizeDelta({600, 300});
  expectInner({580, 290}, "panel resized");
  UiRect::of(panel)->setAnchors({0, 0}, {1, 1});
  // Across stretched anchors the size delta is added to the parent's size: 600 + 750 = 1350 for
  // the panel, and 1330 for inner, which is 20 narrower.
  expectInner({600 + 750 - 20, 300 + 1334 - 10}, "panel stretched over the canvas");
  UiRect::of(middle)->setAnchors({0, 0}, {0.5f, 1});
  expectInner({(600 + 750) / 2.f - 20, 300 + 1334 - 10}, "middle anchored to half");
  middle->setParent(holder);
  // With no rectangle above, the parent counts as zero in size and only the size deltas remain, so
  // a negative size is reported as it is.
  expectInner({-20, -10}, "moved under a node without a rectangle");
  auto* hr = holder->addComponent<UiRect>();
  hr->setSizeDelta({100, 60});
  // Middle still spans half its parent's width, here 50 of 100, and its full height of 60; inner
  // takes 20 and 10 off.
  expectInner({50 - 20, 60 - 10}, "the holder got a rectangle");
  holder->removeComponent(hr);
  expectInner({-20, -10}, "the holder's rectangle removed");
  middle->setParent(panel);
  expectInner({(600 + 750) / 2.f - 20, 300 + 1334 - 10}, "back under the panel");
}

TEST_F(UiRectTest, LocalMovesAndScalesShowOnScreen) {
  auto* n = box("Moving", nullptr, {0, 0}, {100, 100}, false);
  n->localPosition.x += 50;  // what a local-move tween does
  expectRect(screenRect(*n), 375, 617, 100, 100);
  n->localScale = {2, 2, 1};
  // The scale works about the pivot, here the centre at (425, 667), so doubling moves the left
  // edge from 375 to 325.
  expectRect(screenRect(*n), 325, 567, 200, 200);
}

TEST_F(UiRectTest, UiNodesHaveTheWorldPositionUnderThem) {
  auto* n = box("Bar_pos", nullptr, {0, -500}, {10, 10}, false);
  Vec3 w = n->position();
  EXPECT_NEAR(w.x, 0, 1e-3);
  EXPECT_NEAR(w.y, -50, 1e-3);  // 500 px below the centre = 50 units
  Vec2 s = Camera::worldToScreen(w);
  EXPECT_NEAR(s.y, 667 + 500, 0.05f);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

TEST_F(UiRectTest, NativeSizeFollowsTheSpritesPixelsPerUnit) {
  auto tex = Texture::make(PixelImage(200, 100));
  struct Case {
    float ppu;
    // The size is the texture's pixels times 100 / ppu: 200 pixels at 50 per unit give 400.
    Vec2 size;
  } cases[] = {{100, {200, 100}}, {50, {400, 200}}, {200, {100, 50}}};
  for (auto& c : cases) {
    auto* n = box("Icon", nullptr, {0, 0}, {10, 10});
    auto* img = n->getComponent<Image>();
    img->sprite = Sprite::fromTexture(tex, c.ppu);
    img->setNativeSize();
    EXPECT_EQ(UiRect::of(n)->size(), c.size) << c.ppu;
  }
}

}  // namespace
}  // namespace engine::ui
