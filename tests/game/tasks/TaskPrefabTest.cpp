// The task-row template: the widgets a task row shows, by their fixed names.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRect.h"
#include "support/UiFixture.h"

class TaskPrefabTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The rows are built from registered component types, so registration comes before a test
    // loads the template.
    engine::ui::registerUiComponents();
  }
};

TEST_F(TaskPrefabTest, ARowHasTheTaskWidgets) {
  auto t = engine::Resources::loadTemplate("Prefabs/TaskPrefab");
  ASSERT_TRUE(t);
  engine::Node* row = t->instantiate(canvasNode);
  engine::Engine::frame();
  for (const char* name : {"Title", "HbNum", "ProgressText"}) {
    engine::Node* n = row->find(name);
    ASSERT_TRUE(n) << name;
    EXPECT_TRUE(n->getComponent<engine::ui::Text>()) << name;
  }
  auto* slider = row->find("Progress")->getComponent<engine::ui::Slider>();
  ASSERT_TRUE(slider);
  // Progress counts whole steps, such as 3 of 5, so the slider must not rest between two of them.
  EXPECT_TRUE(slider->wholeNumbers());
  EXPECT_TRUE(slider->fillRect);
  EXPECT_TRUE(row->find("button")->getComponent<engine::ui::Button>());

  // The row's parts sit inside the row.
  auto rowRect = engine::ui::screenRect(*row);
  // Each part's rectangle is compared with the row's in screen coordinates, edge by edge.
  for (const char* name : {"Title", "HbNum", "Progress", "ProgressText", "button"}) {
    auto r = engine::ui::screenRect(*row->find(name));
    EXPECT_GE(r.x, rowRect.x) << name;
    EXPECT_GE(r.y, rowRect.y) << name;
    // The right edge is x plus width, and the 0.01 absorbs float rounding: a row at x 10 and 100
    // wide accepts a right edge up to 110.01.
    EXPECT_LE(r.x + r.w, rowRect.x + rowRect.w + 0.01f) << name;
    EXPECT_LE(r.y + r.h, rowRect.y + rowRect.h + 0.01f) << name;
  }
}
