#pragma once
// The walk through every screen of the layout test (ScreenLayoutTest.cpp):
// the game at one screen shape, what it does to reach each state, and the
// look at each one (the layout check, and with PUZZLE_SCREENSHOTS=DIR a PNG
// of it and DIR/index.html beside them).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "ScreenFixture.h"
#include "engine/core/Node.h"
#include "engine/ui/ScreenBox.h"
#include "sandbox/services/LoopbackHttp.h"

struct Shape {
  const char* name;
  int width, height;
};

// Screen box of a node, as the layout check measures it.
engine::ui::ScreenBox boxOf(const engine::Node* n);
// What a tap at the middle of n reaches instead of n or its children: empty
// when it reaches n, else the path of what takes it ("nothing" when none).
std::string tapCoveredBy(const engine::Node* n);
// The shown children of a row of digits, each within [left, right] of the screen.
void expectRowWithin(const std::string& what, engine::Node* row, float left, float right);

class ScreenLayoutTest : public ScreenFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One more frame, then looks at the screen under the state's name.
  void look(const std::string& state);
  // Looks at what the last frame showed, with no frame in between.
  void check(const std::string& state);

  void click(const std::string& path);
  void closeDialogs();
  bool inGame();

  // The loading screen: no network, loading, the login button after a failed
  // login; then into the game.
  void tourLoading();
  // Straight into the game screen (the network clock read first), its first dialogs closed.
  void openGamePage();
  // Frames until both promoted items show their media.
  void waitForPromotedItems();
  // The known faults the walk met, one line each.
  void reportKnown() const;

  std::filesystem::path shots_;
  std::set<std::string> knownSeen_;
  std::unique_ptr<sandbox::LoopbackHttp> promo_;

 private:
  void writeIndex();
};
