#pragma once
// A board on a small hand-made stage: square one-cell pieces in a row on the
// 5.21 grid, a region around them, slots and seam lines, driven through
// injected pointer input like a player.
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/Input.h"
#include "engine/store/PrefStore.h"
#include "engine/core/Node.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/Item_pictrue.h"
#include "support/GameHarness.h"

namespace boardtest {

constexpr float G = 5.21f;

struct StagePlan {
  int pieces = 6;
  std::vector<std::string> lines;  // e.g. "1_4"
  float regionLeft = -2 * G, regionRight = 12 * G, regionBottom = -3 * G, regionTop = 4 * G;
  // Piece i's outline sits at grid (i, 0) unless given here.
  std::vector<std::pair<int, int>> cells;
  bool touchBoxes = false;
};

std::string stageJson(const StagePlan& plan);

class BoardTest : public testsupport::GameHarness {
 protected:
  void SetUp() override;
  // Builds the board on the stage (the level manager builds its first level).
  void makeBoard(const StagePlan& plan);

  Item_pictrue* piece(int i) { return game->Item_pictrueList.at(std::size_t(i)); }
  engine::Vec3 anchorOf(int i);
  // Screen point of a world point.
  engine::Vec2 screen(engine::Vec3 world);
  // Presses on the piece, drags so that its outline origin ends at world
  // (x, y) before snapping, releases, and lets the drop settle.
  void drop(int i, float x, float y);
  void press(engine::Vec2 screenPoint);
  void moveTo(engine::Vec2 screenPoint);
  void release(engine::Vec2 screenPoint);

  engine::Node* barPos = nullptr;
  engine::Node* boardNode = nullptr;
  Game* game = nullptr;
  StagePlan plan;
};

}  // namespace boardtest
