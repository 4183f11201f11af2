// The game scene as data: the board, its bar in the canvas and the victory
// display, built from content/scenes/1_game.json and the generated stages.
#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldRenderer.h"
#include "engine/res/SceneFiles.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/UiComponents.h"
#include "game/core/UserData.h"
#include "game/puzzle/BarMove.h"
#include "game/puzzle/BoardView.h"
#include "game/puzzle/FlowEffect.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/Item_pictrue.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/PuzzleComponents.h"
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/codec/Json.h"
#include "engine/core/FileIO.h"
#include "engine/res/Resources.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace {

// Opens the real game scene inside the harness. Pointer state and component registrations are set
// up before any test loads a scene, because the scene and stage files name their components by
// type and a type must be known by then.
class GameSceneTest : public testsupport::GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    // Input is global, so a press left over from an earlier test would otherwise carry into this
    // one.
    engine::Input::reset();
    engine::ui::registerUiComponents();
    RegisterPuzzleComponents();
    engine::SceneFiles::install();
  }
  // The level is stored before the load because the board picks its stage while it starts. The
  // frame afterwards lets the new components run once. A scene without a board gives null, so
  // callers assert on the result before using it.
  Game* open(int level) {
    UserData::LevelNum = level;
    EXPECT_TRUE(engine::SceneManager::loadSceneNow(1));
    frame();
    return engine::World::findObjectOfType<Game>();
  }
  // Gives each event a frame of its own, so a press, its moves and the release are handled one
  // after another rather than all in one update.
  void pointer(engine::Input::PointerEvent e, engine::Vec2 p) {
    engine::Input::injectPointer(e, p);
    frame();
  }
};

}  // namespace

TEST_F(GameSceneTest, SceneWiresTheBoardTheBarAndTheDisplay) {
  Game* game = open(0);
  ASSERT_NE(game, nullptr);
  EXPECT_NEAR(game->Bar_pos.x, -29, 1e-3) << "the UI element's world position";
  EXPECT_NEAR(game->Bar_pos.y, -42, 1e-3);
  EXPECT_EQ(game->off_x, 14);
  ASSERT_NE(game->BlockSprite, nullptr);
  ASSERT_NE(game->Eff_flow, nullptr);
  EXPECT_EQ(game->Eff_flow, game->BlockSprite->child(0));
  EXPECT_NE(game->Eff_flow->getComponent<FlowEffect>(), nullptr);
  EXPECT_FALSE(game->BlockSprite->activeInHierarchy());
  ASSERT_EQ(game->Item_pictrueList.size(), 3u);
  EXPECT_EQ(game->stageObj->name(), "stage_0");

  auto* bar = engine::World::findObjectOfType<BarMove>();
  ASSERT_NE(bar, nullptr);
  // A range for every count of waiting pieces, each letting the last one into view.
  ASSERT_GE(bar->off_XList.size(), 17u);
  // The index is the number of waiting pieces, so sixteen pieces need seventeen entries; entry 0
  // is left unchecked. r.x is the furthest left the bar may scroll and r.y the furthest right.
  for (int n = 1; n <= 16; ++n) {
    const engine::Vec2 r = bar->off_XList[std::size_t(n)];
    EXPECT_LE(r.x, r.y);
    // The last of n pieces rests at Bar_pos.x + off_x * (n - 1). For 16 pieces that is -29 + 14 *
    // 15 = 181, so r.x must be -149.5 or lower to bring it to 31.5.
    EXPECT_LE(game->Bar_pos.x + game->off_x * float(n - 1) + r.x, 37.5f - 6) << n << " pieces";
    // At the other end the first piece must not scroll off to the left: -29 + r.y has to stay at
    // -31.5 or above, so r.y is at least -2.5.
    EXPECT_GE(game->Bar_pos.x + r.y, -37.5f + 6);
  }
}

TEST_F(GameSceneTest, DraggingTheBarScrollsItWithinItsRange) {
  Game* game = open(140);  // a late stage with a long bar
  ASSERT_NE(game, nullptr);
  const int waiting = game->GetDowItemNum();
  ASSERT_GE(waiting, 10);
  auto* bar = engine::World::findObjectOfType<BarMove>();
  // Press on the bar between pieces' rows (its lower edge) and drag left.
  const engine::Vec2 start = board::worldToScreen({30, game->Bar_pos.y - 9.5f, 0});
  // Six swipes of 600 pixels ask for 180 units in all, enough to run into the end of the range.
  // Each one starts from the same screen point, so the scroll has to add up across separate
  // presses.
  for (int swipe = 0; swipe < 6; ++swipe) {
    pointer(engine::Input::PointerEvent::Down, start);
    EXPECT_FALSE(game->isDown) << "the bar's lower edge holds no piece";
    // Every move is measured from the start point, not from the last move: -20, -40 and so on to
    // -600, the place where the finger is then lifted.
    for (int k = 1; k <= 30; ++k) pointer(engine::Input::PointerEvent::Move, start + engine::Vec2{-20.f * k, 0});
    pointer(engine::Input::PointerEvent::Up, start + engine::Vec2{-600, 0});
    // Twenty pixels of finger travel scroll one unit.
    if (swipe == 0) {
      // 600 / 20 = 30 units. The tolerance leaves room for one 20-pixel step, worth one unit, to
      // go uncounted.
      EXPECT_NEAR(game->scoll_x, -30, 1.5);
    }
  }
  EXPECT_FLOAT_EQ(game->scoll_x, bar->off_XList[std::size_t(waiting)].x) << "stopped at the range's end";
}

TEST_F(GameSceneTest, FinishedPictureIsCapturedShownAndHandedOver) {
  Game* game = open(0);
  ASSERT_NE(game, nullptr);
  int handedOver = 0;
  // The callback is static and refers to a local counter, so it has to be cleared again before
  // this test returns.
  Game::afterVictory = [&] { ++handedOver; };
  for (Item_pictrue* p : game->Item_pictrueList) {
    // The same three steps as a player's drag: take the piece, move it, let go. The piece is
    // judged at the release, so the position must be set before OnUp.
    p->OnDown();
    p->node()->setPosition(p->rightPos);
    p->OnUp();
  }
  advance(0.2);
  EXPECT_EQ(LevelManager::Instance()->m_GameState, LevelManager::GameState::Victory);
  // Victory is already set 0.2 seconds after the last release, while the picture is shown and
  // handed over by 0.9 seconds. The exact count of one also catches a callback that fires twice.
  advance(0.7);
  EXPECT_EQ(handedOver, 1);
  EXPECT_TRUE(game->BlockSprite->activeInHierarchy());
  EXPECT_FALSE(game->stageObj->activeSelf());
  auto* shown = game->BlockSprite->getComponent<engine::SpriteRenderer>();
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->sprite, nullptr);
  EXPECT_EQ(shown->sprite->rect.w, 750);
  EXPECT_EQ(shown->sprite->rect.h, 1334);
  EXPECT_EQ(shown->sprite->pixelsPerUnit, 100);
  // The display shows the texture the board itself holds, not a second copy of the picture.
  EXPECT_EQ(shown->sprite->texture, game->mTexture);
  Game::afterVictory = nullptr;
  // The next level hides the display again.
  LevelManager::Instance()->Settlement(false);
  frame();
  EXPECT_FALSE(game->BlockSprite->activeInHierarchy());
  EXPECT_EQ(game->stageObj->name(), "stage_1");
}

TEST_F(GameSceneTest, EveryStageCanBeFinishedPieceByPiece) {
  Game* game = open(0);
  ASSERT_NE(game, nullptr);
  // All stages go through one board in one scene, so whatever a stage leaves behind would show up
  // in the next.
  for (int level = 0; level < 300; ++level) {
    SCOPED_TRACE("stage " + std::to_string(level));
    UserData::LevelNum = level;
    game->LoadNewLevel();
    ASSERT_GE(game->Item_pictrueList.size(), 3u);
    // Each piece laid on its outline fits, sits right, and sends no placed neighbour back.
    for (Item_pictrue* p : game->Item_pictrueList) {
      // A player picks pieces from the visible part of the bar (scrolling brings the rest).
      p->slot()->setPosition({game->Bar_pos.x, game->Bar_pos.y, Item_pictrue::kPlacedZ});
      p->OnDown();
      p->node()->setPosition({p->rightPos.x, p->rightPos.y, Item_pictrue::kPlacedZ});
      // The overlap test comes before isput is set, while this piece still counts as not placed.
      // An assert is used because later pieces are judged against the ones already down.
      ASSERT_TRUE(game->isSectctItemOverlap(p, false));
      // OnUp is not called here, so the placed mark is set by hand; the following pieces need it
      // to see this one as a neighbour.
      p->isput = true;
      EXPECT_TRUE(game->isRight(p));
    }
    // Checked again once all pieces are down, since a later piece could have sent back one that
    // was right when it was laid.
    for (Item_pictrue* p : game->Item_pictrueList) EXPECT_TRUE(p->isput);
    EXPECT_TRUE(game->isAllRight());
    frame();  // the stage before goes at the end of the frame
  }
}

TEST_F(GameSceneTest, AReferenceThatNamesNoNodeIsToldAndTheBoardStillStarts) {
  // The game scene as shipped, with the board's backing reference pointing nowhere.
  std::string text = *engine::files::readRegular(engine::SceneFiles::defaultFolder() + "/1_game.json");
  const std::string from = "\"ref\": \"Canvas/Block\"";
  // Without this check a changed scene file would pass npos to replace, which throws instead of
  // giving a readable failure.
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), "\"ref\": \"Canvas/NoSuchBlock\"");
  testsupport::ScratchDir scenes;
  ASSERT_TRUE(engine::files::writeWhole(scenes.file("1_game.json"), text));
  engine::SceneFiles::setFolder(scenes.path().string());
  testsupport::LogCapture log;
  Game* game = open(0);
  // The folder is a global setting, so it is put back before the first assert that could leave the
  // test early.
  engine::SceneFiles::setFolder(engine::SceneFiles::defaultFolder());
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(log.has("field \"Block\": no node at \"Canvas/NoSuchBlock\"", engine::log::Level::Warning));
  EXPECT_EQ(game->Item_pictrueList.size(), 3u);
  advance(1);
}

TEST_F(GameSceneTest, AStageThatIsDamagedOrTooLargeToTestIsSkippedForTheNextOne) {
  // Stage 1's file is cut short; stage 2 has an outline of 200,000 points.
  auto real = engine::Resources::locate("Prefabs/Blocks/stage_1", ".json");
  ASSERT_TRUE(real);
  auto stage = engine::codec::parseJson(*engine::files::readRegular(*real));
  ASSERT_TRUE(stage);
  // Walks the node tree depth first and swaps the outline of the first piece found, a piece being
  // a direct child of a node named "Right_pos". Returning true ends the whole walk, so just one
  // outline grows. A node without components or children is no problem: the lookup yields null,
  // and looping over null does nothing.
  std::function<bool(nlohmann::json&, bool)> bloat = [&](nlohmann::json& n, bool piece) {
    for (auto& c : n["components"])
      if (piece && c["type"] == "ShapePath") {
        nlohmann::json points = nlohmann::json::array();
        // Steps of 0.0001 radian over 200,000 points make 20 radians, a little more than three
        // turns of the unit circle.
        for (int i = 0; i < 200000; ++i) points.push_back({std::cos(i * 1e-4), std::sin(i * 1e-4)});
        c["points"] = std::move(points);
        return true;
      }
    for (auto& child : n["children"])
      if (bloat(child, n["name"] == "Right_pos")) return true;
    return false;
  };
  ASSERT_TRUE(bloat(*stage, false));
  testsupport::ScratchDir content;
  std::filesystem::create_directories(content.path() / "Prefabs/Blocks");
  // Files and LevelNum count from 0 while the log counts from 1: stage_0.json is "level 1" and
  // stage_1.json is "level 2".
  ASSERT_TRUE(engine::files::writeWhole(content.file("Prefabs/Blocks/stage_0.json"), R"({"name": "stage", "chil)"));
  ASSERT_TRUE(engine::files::writeWhole(content.file("Prefabs/Blocks/stage_1.json"), stage->dump()));
  auto roots = engine::Resources::defaultRoots();
  // The scratch folder goes first so its two files win over the shipped ones; everything else,
  // stage_2 included, is still found in the default roots.
  roots.insert(roots.begin(), content.path().string());
  engine::Resources::setRoots(roots);
  testsupport::LogCapture log;
  Game* game = open(0);
  engine::Resources::setRoots(engine::Resources::defaultRoots());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(int(UserData::LevelNum), 2) << "on to the third level";
  EXPECT_EQ(game->stageObj->name(), "stage_2");
  EXPECT_FALSE(game->Item_pictrueList.empty());
  EXPECT_TRUE(log.has("level 1 cannot be played", engine::log::Level::Error));
  EXPECT_TRUE(log.has("level 2 cannot be played", engine::log::Level::Error));
  EXPECT_TRUE(log.has("an outline of 200000 points", engine::log::Level::Warning));
}

TEST_F(GameSceneTest, AStoredLevelOfAnotherTypeIsKeptAsideWhenTheGameMovesOn) {
  // Stored before the scene opens, so the game meets text where it keeps a number. Later the key
  // reads as the number last written, and the text is found under the same key with ".damaged"
  // added.
  prefs().setString("LevelNum", "seven");
  Game* game = open(0);
  ASSERT_NE(game, nullptr);
  UserData::LevelNum = 1;
  EXPECT_EQ(prefs().getInt("LevelNum"), 1);
  EXPECT_EQ(prefs().getString("LevelNum.damaged"), "seven");
}
