/*
 * Plays the puzzle board through the fixture's presses, drags and drops and checks what the Game
 * makes of them, from grid snapping and the bar of waiting pieces to seam lines and victory. With
 * the default plan piece i belongs at x = i * G, y = 0, so drop(i, i * G, 0) places it right. A
 * drop on another cell inside the region is still accepted, and several tests rely on that to tell
 * isput from isRight.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "engine/geom/AreaComponents.h"
#include "engine/media/Haptics.h"
#include "engine/store/PrefStore.h"
#include "game/puzzle/BarMove.h"
#include "game/puzzle/BoardView.h"
#include "game/puzzle/LevelManager.h"

using namespace boardtest;

// In steps of G, 12.9 is about 2.48 and goes to 2, while 2.62 is just over half a step and goes to
// 1. Exact halves go to the even step, so 2.5 steps give 2 and 3.5 give 4.
TEST(BoardGrid, SnapRoundsToTheNearestGridPointWithHalvesToEven) {
  struct Case { float in; float out; };
  const std::vector<Case> cases = {
      {12.9f, 10.42f}, {-7.7f, -5.21f}, {0, 0}, {2.62f, 5.21f}, {2.5f, 0},
      {2.5f * G, 2 * G}, {3.5f * G, 4 * G}, {-2.5f * G, -2 * G}, {31.26f, 31.26f},
  };
  for (const auto& c : cases) EXPECT_NEAR(board::snapToGrid(c.in), c.out, 1e-4) << c.in;
}

TEST_F(BoardTest, ReleaseSnapsThePieceOntoTheGrid) {
  makeBoard({});
  drop(0, 12.9f, -7.7f);
  const engine::Vec3 p = piece(0)->node()->position();
  EXPECT_NEAR(p.x, 10.42f, 1e-4);
  EXPECT_NEAR(p.y, -5.21f, 1e-4);
  EXPECT_EQ(p.z, -5);
  EXPECT_TRUE(piece(0)->isput) << "inside the region: accepted, if on the wrong spot";
  EXPECT_FALSE(game->isRight(piece(0)));
}

// Piece 0 belongs at cell (4, 2), which is (20.84, 10.42), and half a step is 2.605. Each axis is
// judged by itself: 2.5 off on both still shows the hint, although the straight distance is about
// 3.54.
TEST_F(BoardTest, HintShowsWithinHalfAGridStepOfThePlace) {
  StagePlan s;
  s.cells = {{4, 2}, {0, 0}, {1, 0}};
  s.pieces = 3;
  makeBoard(s);
  Item_pictrue* p = piece(0);
  ASSERT_FALSE(p->sup_item->activeSelf());
  const engine::Vec3 off = p->off_pos->localPosition;
  struct Case { float x, y; bool hint; };
  const std::vector<Case> cases = {
      {20.84f, 10.42f, true}, {20.84f + 2.5f, 10.42f - 2.5f, true}, {20.84f - 2.6f, 10.42f, true},
      {20.84f + 2.7f, 10.42f, false}, {20.84f, 10.42f + 2.7f, false}, {0, 0, false},
  };
  press(screen(anchorOf(0)));
  for (const auto& c : cases) {
    moveTo(screen({c.x + off.x, c.y + off.y - Item_pictrue::kLift, 0}));
    EXPECT_EQ(p->sup_item->activeSelf(), c.hint) << c.x << "," << c.y;
    EXPECT_EQ(p->node()->position().z, -6) << "a dragged piece is in front";
  }
  release(screen({off.x, off.y - Item_pictrue::kLift, 0}));
}

TEST_F(BoardTest, BarLaysOutAtOnceFirstThenGlidesAndClosesUp) {
  makeBoard({});
  // Positions of the waiting pieces relative to the bar and its scroll, so a scrolled and an
  // unscrolled bar give the same numbers.
  auto xs = [&] {
    std::vector<float> out;
    for (int i = 0; i < 6; ++i)
      if (!piece(i)->isput) out.push_back(anchorOf(i).x - (barPos->position().x + game->scoll_x));
    return out;
  };
  // The first layout places the slots at once.
  auto first = xs();
  ASSERT_EQ(first.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(first[std::size_t(i)], 10.0f * i, 1e-3);
  // The two halves cancel out: a piece's centre lies at the height of Bar_pos, with its slot half
  // a scaled cell lower.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(anchorOf(i).y, barPos->position().y - 0.5f * G / 2 + 0.5f * G / 2, 1e-3);
  // Piece 2 goes to its place; the others close up, moving over 0.2 s.
  drop(2, 2 * G, 0);
  ASSERT_TRUE(piece(2)->isput);
  auto after = xs();
  ASSERT_EQ(after.size(), 5u);
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(after[std::size_t(k)], 10.0f * k, 1e-3);
  // The move is not instant: right after a layout the slot is still on its way.
  game->scoll_x = -10;
  game->UpdateBotom_pos();
  frame();
  // One frame into the 0.2 second glide from 0 to -10, the slot must still be more than half a
  // unit short of its goal.
  EXPECT_GT(anchorOf(0).x - (barPos->position().x - 10), 0.5f);
  advance(0.25);
  EXPECT_NEAR(anchorOf(0).x - (barPos->position().x - 10), 0, 1e-3);
}

TEST_F(BoardTest, TwoFingersNeitherStartNorMoveADrag) {
  makeBoard({});
  engine::Input::injectTouchCount(2);
  press(screen(anchorOf(0)));
  EXPECT_FALSE(game->isDown) << "a press with two fingers down starts nothing";
  release(screen(anchorOf(0)));
  engine::Input::injectTouchCount(1);
  press(screen(anchorOf(0)));
  ASSERT_TRUE(game->isDown);
  const engine::Vec3 before = piece(0)->node()->position();
  engine::Input::injectTouchCount(2);
  moveTo(screen({0, 0, 0}));
  EXPECT_EQ(piece(0)->node()->position(), before) << "two fingers hold the piece still";
  // The same move works once the count is back to 1, so it was the second finger and not the
  // target that held the piece.
  engine::Input::injectTouchCount(1);
  moveTo(screen({0, 0, 0}));
  EXPECT_NE(piece(0)->node()->position(), before);
  release(screen({0, 0, 0}));
  EXPECT_FALSE(game->isDown);
}

TEST_F(BoardTest, SeamLineNeedsBothPiecesRightAndGoesWithEither) {
  StagePlan s;
  s.lines = {"1_4", "0_1"};
  makeBoard(s);
  // LineList follows the order of the plan, so entry 0 is the line named 1_4, between pieces 1 and
  // 4.
  engine::Node* line = game->LineList[0];
  EXPECT_FALSE(line->activeSelf());
  drop(1, 1 * G, 0);
  EXPECT_FALSE(line->activeSelf()) << "one piece is not enough";
  drop(4, 3 * G, 0);  // placed, but wrong
  ASSERT_TRUE(piece(4)->isput);
  EXPECT_FALSE(line->activeSelf());
  drop(4, 4 * G, 0);
  EXPECT_TRUE(line->activeSelf());
  piece(1)->RestPos();
  EXPECT_FALSE(line->activeSelf());
}

TEST_F(BoardTest, DropOnAPlacedPieceSendsItBack) {
  makeBoard({});
  drop(0, 0, 0);
  ASSERT_TRUE(piece(0)->isput);
  ASSERT_TRUE(game->isRight(piece(0)));
  drop(1, 0, 0);  // right on top of piece 0
  EXPECT_TRUE(piece(1)->isput);
  EXPECT_FALSE(piece(0)->isput) << "the overlapped piece goes back to the bar";
  // A neighbour dropped edge to edge leaves it alone.
  drop(0, 0, 0);
  ASSERT_TRUE(piece(0)->isput);  // piece 1 sat there, so it went back in turn
  EXPECT_FALSE(piece(1)->isput);
  drop(1, G, 0);
  EXPECT_TRUE(piece(0)->isput);
  EXPECT_TRUE(piece(1)->isput);
}

TEST_F(BoardTest, DropOutsideTheRegionGoesBackWithoutTouchingTheScroll) {
  makeBoard({});
  game->scoll_x = -20;
  // 30 steps is 156.3, well past the region's right edge at 12 steps, 62.52.
  drop(0, 30 * G, 0);
  EXPECT_FALSE(piece(0)->isput);
  EXPECT_EQ(game->scoll_x, -20);
  EXPECT_EQ(piece(0)->slot()->localScale.x, 0.5f) << "back at its bar size";
  advance(0.3);
  EXPECT_NEAR(piece(0)->node()->localPosition.x, 0, 1e-4);
  // An accepted drop lets the bar drift back: -20 becomes -15.
  const int pulses = engine::haptics::impactCount(engine::haptics::Impact::Medium);
  drop(3, 0, 0);  // piece 0 has scrolled out of view; 3 is still in it
  EXPECT_TRUE(piece(3)->isput);
  EXPECT_FLOAT_EQ(game->scoll_x, -15);
  EXPECT_EQ(engine::haptics::impactCount(engine::haptics::Impact::Medium), pulses + 1);
}

// A full board is not enough: with piece 2 one cell too far all three are placed, yet the state
// stays Play. Moving it to its place wins, and both the action and the Game's own counter must
// stay at 1 afterwards.
TEST_F(BoardTest, VictoryComesOnceWhenTheLastPieceLandsRight) {
  StagePlan s;
  s.pieces = 3;
  makeBoard(s);
  int victories = 0;
  LevelManager::Instance()->add_onActionVictory([&] { ++victories; });
  drop(0, 0, 0);
  drop(1, G, 0);
  drop(2, 3 * G, 0);  // last piece, wrong place
  EXPECT_TRUE(piece(2)->isput);
  EXPECT_EQ(victories, 0);
  EXPECT_EQ(LevelManager::Instance()->m_GameState, LevelManager::GameState::Play);
  drop(2, 2 * G, 0);
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(LevelManager::Instance()->m_GameState, LevelManager::GameState::Victory);
  // No input in victory; nothing more happens.
  drop(2, 2 * G, 0);
  advance(1);
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(game->victories(), 1);
}

TEST_F(BoardTest, BarScrollStopsAtTheRangeForTheWaitingCount) {
  StagePlan s;
  s.pieces = 3;
  makeBoard(s);
  auto* bar = engine::Node::create("Bar")->addComponent<BarMove>();
  // The entry is picked by the number of waiting pieces: with three waiting, the last one applies
  // and x stops at -40.
  bar->off_XList = {{0, 0}, {0, 0}, {-10, 0}, {-40, 0}};
  bar->OnPointerDown({600, 1100});
  for (int k = 1; k <= 20; ++k) bar->OnDrag({600.f - 50 * k, 1100});
  EXPECT_EQ(bar->x, -40);
  EXPECT_EQ(game->scoll_x, -40);
  bar->OnDrag({700, 1100});
  EXPECT_GT(bar->x, -40);
  bar->OnPointerUp({700, 1100});
  bar->OnDrag({0, 1100});
  EXPECT_GT(bar->x, -40) << "no drag once the pointer is up";
  // While a piece is dragged the bar holds still.
  bar->OnPointerDown({700, 1100});
  game->isDown = true;
  const float before = bar->x;
  bar->OnDrag({100, 1100});
  EXPECT_EQ(bar->x, before);
  game->isDown = false;
  LevelManager::Instance()->onNewLevel();
  EXPECT_EQ(bar->x, 0);
  EXPECT_EQ(game->scoll_x, 0);
}

// Looks at the stored Guide key and not at the hand itself: the key is missing before the first
// build and present from then on.
TEST_F(BoardTest, GuideHandShowsOnlyOnTheFirstBuild) {
  EXPECT_FALSE(prefs().hasKey("Guide"));
  makeBoard({});
  EXPECT_TRUE(prefs().hasKey("Guide"));
  // Later levels do not show it again (the key stays).
  LevelManager::Instance()->onNewLevel();
  EXPECT_TRUE(prefs().hasKey("Guide"));
}

TEST_F(BoardTest, TouchBoxTakesThePressForSmallPieces) {
  StagePlan s;
  s.touchBoxes = true;
  makeBoard(s);
  // Just outside the piece's own shape but inside its larger box.
  const engine::Vec3 a = anchorOf(0);
  const float slotScale = piece(0)->slot()->localScale.x;
  // At the bar's half scale the piece reaches 1.3025 above its centre and the box 3.9075; this
  // press lands 3.126 above, between the two.
  press(screen({a.x, a.y + slotScale * G * 1.2f, 0}));
  EXPECT_TRUE(game->isDown);
  EXPECT_EQ(game->SecletItem_pictrue, piece(0));
  release(screen({a.x, a.y, 0}));
  // Touch boxes are for touches only: an overlap query never returns them,
  // so they cannot crowd pieces out of its 20 results.
  drop(1, 1 * G, 0);
  // Placed pieces stand one cell apart while their boxes are three cells wide, so the boxes of 1
  // and 2 overlap here.
  drop(2, 2 * G, 0);
  for (auto* area : engine::geom::sceneAreas().overlapping(*piece(1)->polygonArea->area(), 20))
    EXPECT_EQ(dynamic_cast<engine::geom::BoxArea*>(engine::geom::AreaComponent::of(area)), nullptr);
  EXPECT_TRUE(piece(1)->isput && piece(2)->isput) << "neighbours with overlapping boxes both stay";
}
