/*
 * Exercises the widget gallery twice: once inside the test process, by tapping and dragging its
 * widgets, and once by running the built program headless and reading its screenshot. Widgets are
 * found by their path in the node tree, so renaming or moving a gallery node breaks these lookups.
 */
#include "engine/ui/Gallery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/ScratchDir.h"
#include "support/UiFixture.h"

namespace engine::ui {
namespace {

class GalleryTest : public testsupport::UiFixture {};

TEST_F(GalleryTest, EveryWidgetAnswersToThePlayer) {
  Node* g = buildGallery();
  Engine::frame();
  Node* count = g->find("Buttons/Count");
  ASSERT_NE(count, nullptr);
  tap(screenRect(*g->find("Buttons/ClickBtn")).centre());
  // The disabled button is tapped as well; the count of 1 shows that it added nothing.
  tap(screenRect(*g->find("Buttons/DisabledBtn")).centre());
  EXPECT_EQ(textOf(*count), "点击次数：<color=#ffc94a>1</color>");
  tap(screenRect(*g->find("Toggles/ToggleRow/2")).centre());
  EXPECT_EQ(textOf(*g->find("Toggles/Chosen")), "已选：大");
  // Choosing one toggle of the row turns the others' holder off, here the first.
  EXPECT_FALSE(g->find("Toggles/ToggleRow/0")->getComponent<Toggle>()->isOn());
  // The list holds 50 rows and scrolls.
  Node* content = g->find("Scroll/Content");
  EXPECT_EQ(content->childCount(), 50);
  float before = screenRect(*content).y;
  drag({200, 1150}, {200, 950});
  // Dragging up moves the content up, so its y gets smaller.
  EXPECT_LT(screenRect(*content).y, before - 100);
}

TEST_F(GalleryTest, TheProgramWritesAScreenshotOfTheGallery) {
  testsupport::ScratchDir dir;
  std::string shot = (dir.path() / "gallery.png").string();
  std::string cmd = std::string(PUZZLE_BINARY_DIR) + "/app/puzzle --headless --scene gallery --run-for 0.5 --data-dir " +
                    (dir.path() / "data").string() + " --screenshot " + shot + " 2>/dev/null";
  // Fatal, since without a successful run there is no picture to load.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto img = PixelImage::loadFile(shot);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), 750);
  EXPECT_EQ(img->height(), 1334);
  // The title bar is the accent red.
  EXPECT_EQ(img->rgba(40, 40) >> 8, 0xf1291du);
  std::string bad = std::string(PUZZLE_BINARY_DIR) + "/app/puzzle --headless --scene nosuch --data-dir " +
                    (dir.path() / "data").string() + " 2>/dev/null";
  // An unknown scene name must give a failing exit code.
  EXPECT_NE(std::system(bad.c_str()), 0);
}

}  // namespace
}  // namespace engine::ui
