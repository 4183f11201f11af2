/*
 * Checks that the debug overlay draws what its drawers ask for, survives one that throws, and is
 * active only while drawers are registered. Drawers run within engine frames, and their result is
 * read from the renderer's draw list.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/render/Renderer.h"
#include "support/LogCapture.h"

namespace {

class DebugOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
  }
  void TearDown() override {
    for (int id : ids) engine::debugui::removeDrawer(id);
    engine::Engine::reset();
  }
  // Collects a fresh draw list and counts the commands on layers above 1000, which stand for the
  // overlay here.
  size_t overlayCommands() {
    engine::DrawList list;
    engine::Renderer::collect(list);
    size_t n = 0;
    for (auto& c : list.commands()) n += c.key.layer > 1000;
    return n;
  }
  std::vector<int> ids;
};

}  // namespace

TEST_F(DebugOverlayTest, ADrawerThatFailsHalfwayIsLoggedAndTheOthersStillDraw) {
  testsupport::LogCapture log;
  ids.push_back(engine::debugui::addDrawer([] {
    ImGui::Begin("Broken");
    // The throw skips ImGui::End, so the window is still open when the next drawer runs.
    throw std::runtime_error("half a window");
  }));
  ids.push_back(engine::debugui::addDrawer(
      [] {
        ImGui::Begin("Fine");
        ImGui::TextUnformatted("中文 text");
        ImGui::End();
      },
      1));
  // Several frames, as the failure repeats in each and must not spoil the next.
  for (int i = 0; i < 3; ++i) engine::Engine::frame();
  EXPECT_TRUE(log.has("debug overlay: a drawer failed: half a window", engine::log::Level::Error));
  EXPECT_GT(overlayCommands(), 0u);
}

TEST_F(DebugOverlayTest, TheOverlayRunsOnlyWhileItHasDrawers) {
  EXPECT_FALSE(engine::debugui::active());
  int id = engine::debugui::addDrawer([] {});
  EXPECT_TRUE(engine::debugui::active());
  engine::Engine::frame();
  engine::debugui::removeDrawer(id);
  EXPECT_FALSE(engine::debugui::active());
  EXPECT_EQ(overlayCommands(), 0u);
}
