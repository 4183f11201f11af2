/*
 * Checks how layout groups place and size their children and how a scroll view moves its content.
 * Layout tests build a group, call rebuildLayoutImmediate() and read rectangles back without
 * running a frame; scroll tests run a frame first, so that the content has its size before it is
 * dragged. Positions are compared in screen pixels, where y grows downwards and the canvas centre
 * is (375, 667). Most are taken relative to the parent's or the content's earlier rectangle.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

namespace engine::ui {
namespace {

class LayoutScrollTest : public testsupport::UiFixture {};

TEST_F(LayoutScrollTest, VerticalGroupStacksChildrenAndFitsItsHeight) {
  auto* list = box("List", nullptr, {0, 0}, {300, 10}, false);
  auto* g = list->addComponent<VerticalLayoutGroup>();
  g->padding = {10, 10, 20, 5};
  g->spacing = 4;
  g->fitHeight = true;
  std::vector<Node*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(box(("Row" + std::to_string(i)).c_str(), list, {0, 0}, {100, 50}));
  rows[1]->setActive(false);  // inactive children take no room
  rebuildLayoutImmediate(list);
  // Padding of 20 above and 5 below, two active rows of 50 and a single gap of 4 make 129. The
  // inactive row brings neither height nor a gap.
  EXPECT_NEAR(UiRect::of(list)->size().y, 20 + 50 + 4 + 50 + 5, 1e-3);
  auto top = screenRect(*list);
  auto r0 = screenRect(*rows[0]), r2 = screenRect(*rows[2]);
  EXPECT_NEAR(r0.y, top.y + 20, 0.05f);
  EXPECT_NEAR(r0.x, top.x + 10, 0.05f);
  EXPECT_NEAR(r2.y, r0.y + 54, 0.05f);
}

TEST_F(LayoutScrollTest, HorizontalGroupAlignsControlsAndExpands) {
  // Two children of 100 and a gap of 10 take 210 of the 600 px. That leaves 390 to their left when
  // right-aligned and 195 when centred. When expanded, they share 600 - 10, which is 295 each.
  struct Case {
    const char* name;
    TextAnchor align;
    bool control, expand;
    float firstX, firstW;
  } cases[] = {
      {"left", TextAnchor::UpperLeft, false, false, 0, 100},
      {"centre", TextAnchor::MiddleCenter, false, false, (600 - 210) / 2.f, 100},
      {"right", TextAnchor::LowerRight, false, false, 600 - 210, 100},
      {"expand sizes", TextAnchor::UpperLeft, true, true, 0, 295},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* bar = box(c.name, nullptr, {0, 0}, {600, 100}, false);
    auto* g = bar->addComponent<HorizontalLayoutGroup>();
    g->childAlignment = c.align;
    g->spacing = 10;
    g->childControlWidth = c.control;
    g->childForceExpandWidth = c.expand;
    auto* a = box("A", bar, {0, 0}, {100, 40});
    box("B", bar, {0, 0}, {100, 40});
    rebuildLayoutImmediate(bar);
    auto r = screenRect(*a);
    // Bars of earlier cases stay on the canvas, so the offset is measured from this case's own
    // bar.
    EXPECT_NEAR(r.x - screenRect(*bar).x, c.firstX, 0.05f);
    EXPECT_NEAR(r.w, c.firstW, 0.05f);
  }
}

TEST_F(LayoutScrollTest, ControlledTextTakesItsPreferredSize) {
  auto* bar = box("Bar", nullptr, {0, 0}, {600, 100}, false);
  auto* g = bar->addComponent<HorizontalLayoutGroup>();
  g->childControlWidth = true;
  g->fitWidth = true;
  auto* label = makeUiNode("Label", bar, {10, 40});
  auto* t = label->addComponent<Text>();
  t->setText("提现");
  rebuildLayoutImmediate(bar);
  EXPECT_NEAR(UiRect::of(label)->size().x, t->preferredSize().x, 1e-3);
  // Rules out the original width of 10 and an empty measurement, both of which could make the
  // comparison above meaningless.
  EXPECT_GT(UiRect::of(label)->size().x, 40);
  EXPECT_NEAR(UiRect::of(bar)->size().x, t->preferredSize().x, 1e-3);
}

// A 400 px viewport over a list of 20 rows of 100 px.
class ScrollFixture : public LayoutScrollTest {
 protected:
  void SetUp() override {
    LayoutScrollTest::SetUp();
    view = box("Scroll", nullptr, {0, 0}, {300, 400});
    view->addComponent<RectMask>();
    content = box("Content", view, {0, 0}, {300, 0}, false);
    auto* cr = UiRect::of(content);
    // The content hangs from the viewport's top edge and is as wide as the viewport. With its
    // pivot at the top, the height set by the group grows downwards and the first row stays in
    // place.
    cr->setAnchors({0, 1}, {1, 1});
    cr->setPivot({0.5f, 1});
    cr->setSizeDelta({0, 0});
    cr->setAnchoredPosition({0, 0});
    auto* g = content->addComponent<VerticalLayoutGroup>();
    g->fitHeight = true;
    for (int i = 0; i < 20; ++i) {
      auto* row = box(("Row" + std::to_string(i)).c_str(), content, {0, 0}, {300, 100});
      row->addComponent<Button>()->onClick.addListener([this, i] { clicked = i; });
    }
    scroll = view->addComponent<ScrollRect>();
    scroll->content = content;
    // Without inertia the content stops with the pointer, so positions can be compared exactly.
    scroll->inertia = false;
    // Lets the group give the content its height of 20 * 100 = 2000 px, which leaves 1600 px to
    // scroll in the 400 px view.
    Engine::frame();
  }
  Node *view = nullptr, *content = nullptr;
  ScrollRect* scroll = nullptr;
  int clicked = -1;
};

TEST_F(ScrollFixture, DraggingScrollsWithinBoundsAndDoesNotClick) {
  // Vertical position runs from 1 at the top to 0 at the bottom.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
  float top0 = screenRect(*content).y;
  drag({375, 800}, {375, 600});
  EXPECT_EQ(clicked, -1);
  EXPECT_NEAR(screenRect(*content).y, top0 - 200, 1);
  // The pointer travels 3800 px but just 1600 px can be scrolled, so the content has to stop at
  // its end.
  drag({375, 800}, {375, -3000}, 30);  // far past the end
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3);
  EXPECT_NEAR(screenRect(*content).y + 2000, 667 + 200, 1);  // bottom edge at the viewport's bottom
  drag({375, 500}, {375, 5000}, 30);
  EXPECT_NEAR(screenRect(*content).y, top0, 1);
}

TEST_F(ScrollFixture, RowsOutsideTheViewportCannotBeTapped) {
  // The viewport covers rows 467 to 867, so this is the middle of the first list row.
  tap({375, 667 - 200 + 50});  // first row, inside
  EXPECT_EQ(clicked, 0);
  // Back to the "nothing clicked" value, so that a click on the masked row would show.
  clicked = -1;
  tap({375, 667 + 200 + 50});  // row 4 lies below the viewport: masked
  EXPECT_EQ(clicked, -1);
  scroll->setVerticalNormalizedPosition(0);
  Engine::frame();
  // At the bottom, the last list row fills 767 to 867 and the tap lands at 817.
  tap({375, 667 + 200 - 50});
  EXPECT_EQ(clicked, 19);
}

TEST_F(ScrollFixture, InertiaCarriesOnAfterRelease) {
  scroll->inertia = true;
  // The pointer is still moving when it is released, which gives the content a speed to carry on
  // with.
  drag({375, 800}, {375, 700}, 5);
  float after = screenRect(*content).y;
  Engine::advance(0.5);
  EXPECT_LT(screenRect(*content).y, after - 5);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

TEST_F(LayoutScrollTest, WrappedLabelsInAColumnTakeTheHeightOfTheirLines) {
  auto* col = box("Col", nullptr, {0, 0}, {200, 10}, false);
  auto* g = col->addComponent<VerticalLayoutGroup>();
  g->childControlHeight = true;
  g->fitHeight = true;
  auto* label = makeUiNode("Para", col, {200, 10});
  auto* t = label->addComponent<Text>();
  t->fontSize = 30;
  t->setText("一二三四五六七八九十一二三四五六七八九十");  // about 600 px on one line
  rebuildLayoutImmediate(col);
  float oneLine = t->preferredSize().y;
  // About 600 px of text in a 200 px column needs at least three lines. The factor 2.5 allows for
  // line spacing that is not an exact multiple.
  EXPECT_GT(UiRect::of(label)->size().y, oneLine * 2.5f);
  EXPECT_NEAR(UiRect::of(col)->size().y, UiRect::of(label)->size().y, 1e-3);
}

TEST_F(LayoutScrollTest, HorizontalScrollingMovesAlongXOnly) {
  auto* view = box("Bar", nullptr, {0, 0}, {400, 100});
  view->addComponent<RectMask>();
  auto* content = box("Content", view, {0, 0}, {0, 100}, false);
  auto* cr = UiRect::of(content);
  // Anchored to the left edge and stretched over the viewport's height, so the size delta of 0 in
  // y means "as tall as the view".
  cr->setAnchors({0, 0}, {0, 1});
  cr->setPivot({0, 0.5f});
  cr->setSizeDelta({1200, 0});
  cr->setAnchoredPosition({0, 0});
  auto* s = view->addComponent<ScrollRect>();
  s->content = content;
  s->horizontal = true;
  s->vertical = false;
  s->inertia = false;
  Engine::frame();
  EXPECT_NEAR(s->horizontalNormalizedPosition(), 0, 1e-3);
  auto before = screenRect(*content);
  // A diagonal drag: the 100 px in y must be ignored.
  drag({375, 667}, {275, 767});
  auto after = screenRect(*content);
  EXPECT_NEAR(after.x, before.x - 100, 1);
  EXPECT_NEAR(after.y, before.y, 1e-3);
  // Horizontal position runs from 0 at the left to 1 at the right. At 1 the content's right edge
  // meets the viewport's, at column 575.
  s->setHorizontalNormalizedPosition(1);
  Engine::frame();
  EXPECT_NEAR(screenRect(*content).x + 1200, 375 + 200, 1);
  drag({375, 667}, {-2000, 667}, 20);  // cannot pass the end
  EXPECT_NEAR(s->horizontalNormalizedPosition(), 1, 1e-3);
}

}  // namespace
}  // namespace engine::ui
