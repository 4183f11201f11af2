// The late layout step keeps lookups and sizes from frame to frame; whatever
// changes under a group must be laid out by the end of that same frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Inspect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

namespace engine::ui {
namespace {

// A column of 50 px rows that fits its height, under the canvas.
class LayoutFollowsChangesTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    list = box("List", nullptr, {0, 0}, {300, 10}, false);
    auto* g = list->addComponent<VerticalLayoutGroup>();
    g->fitHeight = true;
    for (const char* name : {"A", "B", "C"}) row(name);
    Engine::frame();
  }
  Node* row(const char* name, float height = 50) { return box(name, list, {0, 0}, {100, height}, false); }
  // Each row's top below the column's top, in child order; inactive rows are skipped.
  std::vector<std::pair<std::string, float>> tops() const {
    std::vector<std::pair<std::string, float>> out;
    float top = screenRect(*list).y;
    for (auto& ch : list->children())
      if (ch->activeSelf() && !ch->destroyed()) out.push_back({ch->name(), screenRect(*ch).y - top});
    return out;
  }
  float height() const { return UiRect::of(list)->size().y; }
  Node* list = nullptr;
};

using Tops = std::vector<std::pair<std::string, float>>;

TEST_F(LayoutFollowsChangesTest, ChildrenComingGoingAndMovingAreLaidOutTheSameFrame) {
  EXPECT_EQ(tops(), (Tops{{"A", 0}, {"B", 50}, {"C", 100}}));
  Node* a = list->find("A");
  Node* b = list->find("B");
  Node* c = list->find("C");

  b->setActive(false);
  Engine::frame();
  EXPECT_EQ(tops(), (Tops{{"A", 0}, {"C", 50}}));
  EXPECT_FLOAT_EQ(height(), 100);

  b->setActive(true);
  row("D", 80);
  Engine::frame();
  EXPECT_EQ(tops(), (Tops{{"A", 0}, {"B", 50}, {"C", 100}, {"D", 150}}));
  EXPECT_FLOAT_EQ(height(), 230);

  c->setAsFirstSibling();
  Engine::frame();
  EXPECT_EQ(tops(), (Tops{{"C", 0}, {"A", 50}, {"B", 100}, {"D", 150}}));

  a->setParent(canvasNode);
  Engine::frame();
  EXPECT_EQ(tops(), (Tops{{"C", 0}, {"B", 50}, {"D", 100}}));

  Node::destroy(c);
  Engine::frame();
  EXPECT_EQ(tops(), (Tops{{"B", 0}, {"D", 50}}));
  EXPECT_FLOAT_EQ(height(), 130);

  // A child without a rectangle takes no room; given one, it does.
  b->removeComponent(UiRect::of(b));
  Engine::frame();
  EXPECT_FLOAT_EQ(height(), 80);
  b->addComponent<UiRect>()->setSizeDelta({100, 20});
  Engine::frame();
  EXPECT_FLOAT_EQ(height(), 100);
  EXPECT_NEAR(screenRect(*list->find("D")).y - screenRect(*list).y, 20, 0.05f);

  UiRect::of(list->find("D"))->setSizeDelta({100, 30});
  Engine::frame();
  EXPECT_FLOAT_EQ(height(), 50);
}

TEST_F(LayoutFollowsChangesTest, ALabelThatGrowsPushesItsNeighboursTheSameFrame) {
  auto* bar = box("Bar", nullptr, {0, 300}, {10, 40}, false);
  auto* g = bar->addComponent<HorizontalLayoutGroup>();
  g->childControlWidth = true;
  g->fitWidth = true;
  auto* label = makeUiNode("Label", bar, {10, 40});
  auto* text = label->addComponent<Text>();
  text->setText("提现");
  auto* icon = makeUiNode("Icon", bar, {30, 30});
  Engine::frame();
  const float narrow = text->preferredSize().x;
  EXPECT_NEAR(screenRect(*icon).x - screenRect(*bar).x, narrow, 0.05f);

  text->setText("立即提现到微信");
  Engine::frame();
  const float wide = text->preferredSize().x;
  EXPECT_GT(wide, narrow);
  EXPECT_NEAR(screenRect(*icon).x - screenRect(*bar).x, wide, 0.05f);
  EXPECT_NEAR(UiRect::of(bar)->size().x, wide + 30, 1e-3);

  text->fontSize = 60;
  Engine::frame();
  EXPECT_GT(text->preferredSize().x, wide);
  EXPECT_NEAR(UiRect::of(bar)->size().x, text->preferredSize().x + 30, 1e-3);

  text->setEnabled(false);  // a disabled label is sized by its rectangle
  Engine::frame();
  EXPECT_NEAR(UiRect::of(bar)->size().x, UiRect::of(label)->size().x + 30, 1e-3);
}

TEST_F(LayoutFollowsChangesTest, AnInnerGroupThatGrowsMovesTheOuterGroupsChildrenTheSameFrame) {
  auto* outer = box("Outer", nullptr, {0, -300}, {10, 50}, false);
  auto* og = outer->addComponent<HorizontalLayoutGroup>();
  og->fitWidth = true;
  og->childControlWidth = true;
  auto* inner = box("Inner", outer, {0, 0}, {10, 50}, false);
  auto* ig = inner->addComponent<HorizontalLayoutGroup>();
  ig->fitWidth = true;
  box("One", inner, {0, 0}, {40, 40}, false);
  auto* after = box("After", outer, {0, 0}, {20, 40}, false);
  Engine::frame();
  EXPECT_NEAR(screenRect(*after).x - screenRect(*outer).x, 40, 0.05f);

  box("Two", inner, {0, 0}, {60, 40}, false);
  Engine::frame();
  EXPECT_NEAR(UiRect::of(inner)->size().x, 100, 1e-3);
  EXPECT_NEAR(screenRect(*after).x - screenRect(*outer).x, 100, 0.05f);

  ig->spacing = 5;
  Engine::frame();
  EXPECT_NEAR(screenRect(*after).x - screenRect(*outer).x, 105, 0.05f);

  ig->setEnabled(false);  // no longer a group: the outer one sizes it by its rectangle
  UiRect::of(inner)->setSizeDelta({70, 50});
  Engine::frame();
  EXPECT_NEAR(screenRect(*after).x - screenRect(*outer).x, 70, 0.05f);
}

// A child moved by hand (a tween, a script) goes back to its slot next frame.
TEST_F(LayoutFollowsChangesTest, AMovedChildIsPutBackInItsSlot) {
  Node* b = list->find("B");
  const Vec3 slot = b->localPosition;
  b->localPosition.y += 37;
  Engine::frame();
  EXPECT_NEAR(b->localPosition.y, slot.y, 1e-3);
}

}  // namespace
}  // namespace engine::ui
