/*
 * Runs the puzzle board from building a stage to handing over the finished picture. LoadNewLevel
 * clears the board and lets LoadItemGroup build the stage of the stored level, filling lists that
 * the layout, touch and placement code then walk. While the state is Play, update turns pointer
 * input into a piece that is pressed, moved and released. A victory passes through
 * onActionVictory, victoryCapture and victoryHandOver, with a wait between them. The lists hold
 * plain pointers into the stage, so they are valid only until ClearLevel.
 */
#include "game/puzzle/Game.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/geom/AreaComponents.h"
#include "engine/geom/ShapeMesh.h"
#include "engine/geom/ShapePath.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/GameRun.h"
#include "game/core/PrefKeys.h"
#include "game/core/UserData.h"
#include "game/puzzle/BarMove.h"
#include "game/puzzle/BoardMotion.h"
#include "game/puzzle/BoardView.h"
#include "game/puzzle/DataManager.h"
#include "game/puzzle/Item_pictrue.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/NamedAnimation.h"
#include "game/puzzle/StageDisplay.h"
#include "game/puzzle/bg_pictrue.h"
#include "game/screens/UiManager.h"

namespace {

// How this run turns stage resources into nodes: the stage templates of the
// content unless a test puts its own stage in their place. A stage is built
// once a level: its parsed file is not kept, so a long run does not hold all
// 300 of them.
struct StageLoaderSlot {
  Game::StageLoader loader = [](const std::string& path, engine::Node* parent) {
    engine::Node* stage = engine::Resources::instantiate(path, parent);
    engine::Resources::forgetTemplate(path);
    return stage;
  };
};
Game::StageLoader& stageLoader() { return GameRun::current().get<StageLoaderSlot>().loader; }


// Searches depth first, the root included, and returns the first match. Inactive nodes are found
// too, which matters because several of the scene's nodes are switched off during play.
engine::Node* findNamed(engine::Node* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->name() == name) return root;
  for (auto& c : root->children())
    if (auto* f = findNamed(c.get(), name)) return f;
  return nullptr;
}

engine::Node* findInWorld(const std::string& name) {
  for (auto& r : engine::World::roots())
    if (!r->destroyed())
      if (auto* f = findNamed(r.get(), name)) return f;
  return nullptr;
}

// The function is taken by value so that it lives in the coroutine until the wait is over.
engine::Routine afterDelay(float seconds, std::function<void()> fn) {
  co_await engine::wait(seconds);
  fn();
}

// A moment after a level is built, the next level's picture (and its faint
// copy) is decoded, so that settlement can build that level within a frame.
engine::Routine decodeNextPicture(int levelId, bool grey, float fade) {
  co_await engine::wait(0.5);
  const int next = levelId + 1 < LevelData::LevelCount ? levelId + 1 : 0;
  const std::string picture = "Pictures/stage_" + std::to_string(next);
  engine::geom::ShapeMesh::preload(picture, false);
  engine::geom::ShapeMesh::preload(picture, grey, fade);
}

}  // namespace

// Applies to the current run. An empty loader is allowed: LoadItemGroup then leaves the board
// empty and reports no fault.
void Game::setStageLoader(StageLoader loader) { stageLoader() = std::move(loader); }

// Fills just the references that are still unset, so it can run again before each stage and leaves
// those assigned by hand alone. Eff_flow comes last because it is the first child of BlockSprite.
void Game::findSceneObjects() {
  if (!GameRoot) GameRoot = node();
  if (!Block)
    if (auto* n = findInWorld("Block")) Block = n->getComponent<NamedAnimation>();
  if (!BlockSprite) BlockSprite = findInWorld("BlockSprite");
  if (!Mask) Mask = findInWorld("Mask");
  if (!CaptureView) CaptureView = findInWorld("CaptureView");
  if (!Eff_flow && BlockSprite && BlockSprite->childCount() > 0) Eff_flow = BlockSprite->child(0);
}

void Game::awake() {
  // Creation: the bar's origin, the level manager builds the first level.
  findSceneObjects();
  // Read before InitGame, because building the first level lays out the bar from this origin.
  if (engine::Node* bar = findInWorld("Bar_pos")) Bar_pos = bar->position();
  else Debug_ger::LogWarning("Game: no Bar_pos in the scene; the bar starts at the origin");
  created_ = true;
  LevelManager::Instance()->InitGame(this);
  if (CaptureView) CaptureView->setActive(false);
}

// The ids are kept so that onDisable can take off exactly these two handlers, whose lambdas hold
// this object.
void Game::onEnable() {
  victoryHandler_ = LevelManager::Instance()->add_onActionVictory([this] { onActionVictory(); });
  restHandler_ = LevelManager::Instance()->add_onActionRestLevel([this] { onActionRestLevel(); });
}

void Game::onDisable() {
  LevelManager::Instance()->remove_onActionVictory(victoryHandler_);
  LevelManager::Instance()->remove_onActionRestLevel(restHandler_);
  victoryHandler_ = restHandler_ = 0;
}

// Press, release and move are handled in this order, so a press and release within one frame both
// count, and a piece just let go is not moved once more, as OnUp has cleared the selection.
void Game::update() {
  if (LevelManager::Instance()->m_GameState != LevelManager::GameState::Play) return;
  if (engine::Input::pointerDown()) OnDown();
  if (engine::Input::pointerUp()) OnUp();
  if (isDown && SecletItem_pictrue) SecletItem_pictrue->onMove();
}

void Game::LoadNewLevel() {
  // A stage that is missing or damaged is skipped, so the player is never
  // left on a board that cannot be finished. When several in a row fail the
  // content itself is broken: the stored level is then left as it was.
  constexpr int kTries = 10;
  const int stored = UserData::LevelNum;
  for (int tries = 0; tries < kTries; ++tries) {
    ClearLevel();
    std::string fault;
    if (LoadItemGroup(&fault)) return;
    // A failed build may leave a half-filled stage and lists behind; they go before the next try,
    // and also after the last one.
    ClearLevel();
    const int level = UserData::LevelNum;
    const int next = DataManager::NextLevelAfter(level);
    Debug_ger::LogError("Game: level " + std::to_string(level + 1) + " cannot be played (" + fault + ")" +
                        (tries + 1 < kTries ? "; going on with level " + std::to_string(next + 1) : std::string()));
    // Storing the number is what steers the next try, since LoadItemGroup reads its level from
    // there. The log line above counts levels from 1, the store from 0.
    UserData::LevelNum = next;
  }
  UserData::LevelNum = stored;
  Debug_ger::LogError("Game: " + std::to_string(kTries) + " stages in a row cannot be played; the board stays empty");
}

// Destroying the stage ends the pieces, slots and lines the lists point to, so the lists, the held
// piece and isDown must be reset in the same step.
void Game::ClearLevel() {
  if (stageObj) engine::Node::destroy(stageObj);
  stageObj = nullptr;
  bg_pictrueList.clear();
  rightPosDic.clear();
  Item_pictrueList.clear();
  ItemList.clear();
  Botom_posList.clear();
  LineList.clear();
  isDown = false;
  SecletItem_pictrue = nullptr;
}

// Returns false, with the reason in fault, when the stage cannot be played, which makes
// LoadNewLevel move on to another level. The checks on nodes and outlines come before any piece is
// made; a missing bar slot shows up only during the building.
bool Game::LoadItemGroup(std::string* fault) {
  auto fail = [fault](std::string why) {
    if (fault) *fault = std::move(why);
    return false;
  };
  findSceneObjects();
  if (BlockSprite) BlockSprite->setActive(false);
  if (BlockSprite)
    if (auto* a = BlockSprite->getComponent<NamedAnimation>()) a->Play("BlockSprite_H");
  if (Block) Block->Play("Background_H");

  LevelManager* lm = LevelManager::Instance();
  const LevelData level = lm->DataManager ? lm->DataManager->GetCurLevelData() : LevelData{};
  // Reported as success on purpose: with no loader every level would fail alike, and trying others
  // would change the stored number for nothing.
  if (!stageLoader()) {
    Debug_ger::LogWarning("Game: no stage loader is set; the board stays empty");
    return true;
  }
  engine::Node* stage = stageLoader()(level.stage, GameRoot);
  if (!stage) return fail("stage " + level.stage + " is missing or damaged");
  stage->setName("stage_" + std::to_string(level.id));
  // Recorded before the checks below, so that ClearLevel can destroy the stage if one of them
  // fails.
  stageObj = stage;

  for (auto& c : stage->children()) {
    if (c->name() != "ditu") continue;
    auto* bg = c->getComponent<bg_pictrue>();
    if (!bg) bg = c->addComponent<bg_pictrue>();
    bg->Init();
    bg_pictrueList.push_back(bg);
  }

  engine::Node* right = stage->find("Right_pos");
  engine::Node* bottom = stage->find("Botom_pos");
  engine::Node* lines = stage->find("Line");
  if (!right || !bottom) return fail("stage " + level.stage + " has no Right_pos or Botom_pos");
  if (right->childCount() == 0) return fail("stage " + level.stage + " has no pieces");
  for (auto& c : right->children()) {
    auto* outline = c->getComponent<engine::geom::ShapePath>();
    if (!outline || outline->vertices().size() < 3)
      return fail("piece " + c->name() + " of stage " + level.stage + " has no outline");
  }
  right->setActive(true);
  // The hand guide is shown for the first stage built without the stored key, pointing from bar
  // slot "0" to the outline "0"; the key then keeps it from showing again.
  if (!DataPrefabs::HasKey(PrefKeys::Guide)) {
    UiManager::This()->ShowHand(bottom->find("0"), right->find("0"));
    DataPrefabs::SetBool(PrefKeys::Guide, true);
  }

  // Copy the outline list first: the copies are added under the same parent.
  std::vector<engine::Node*> outlines;
  for (auto& c : right->children()) outlines.push_back(c.get());
  for (engine::Node* outline : outlines) {
    const engine::Vec3 w = outline->position();
    // The target takes x and y from the outline but its depth from kPlacedZ, because isRight
    // compares all three coordinates.
    rightPosDic[outline->name()] = {w.x, w.y, Item_pictrue::kPlacedZ};
    board::buildMesh(outline);
    engine::Node* piece = board::cloneStageNode(outline, right);
    piece->setName(outline->name());
    auto* item = piece->addComponent<Item_pictrue>();
    item->game = this;
    engine::Node* slot = bottom->find(outline->name());
    // The piece is not in any list yet, so it is destroyed here.
    if (!slot) {
      engine::Node::destroy(piece);
      return fail("stage " + level.stage + " has no bar slot for piece " + outline->name());
    }
    // Init receives the slot's scale and position as the stage has them, before UpdateBotom_pos
    // moves the slot along the bar.
    item->Init(slot->localScale, slot->position(), outline, outline->getComponent<engine::geom::ShapePath>());
    // From here on the slot carries the piece: with no offset and a scale of one, moving the slot
    // moves the piece.
    piece->setParent(slot, false);
    piece->localPosition = {0, 0, 0};
    piece->localScale = {1, 1, 1};
    // These three lists run in parallel: entry i is a piece, its slot and its starting world
    // position. UpdateBotom_pos relies on it, so entries must be added or removed together.
    Item_pictrueList.push_back(item);
    ItemList.push_back(slot);
    Botom_posList.push_back(piece->position());
    outline->setActive(false);
  }

  if (!lines) {
    Debug_ger::LogError("Game: stage " + level.stage + " has no Line");
  } else {
    // Lines start hidden; updateLine shows them as their pieces come to rest.
    for (auto& c : lines->children()) {
      c->setActive(false);
      LineList.push_back(c.get());
    }
  }
  scoll_x = 0;
  UpdateBotom_pos();
  // The stages draw their regions alike: the next one will want the same faint copy.
  float fade = 0;
  bool grey = false;
  if (!bg_pictrueList.empty())
    if (auto* m = bg_pictrueList.front()->node()->getComponent<engine::geom::ShapeMesh>()) fade = m->fade, grey = m->grey;
  engine::Routines::start(node(), decodeNextPicture(level.id, grey, fade));
  return true;
}

void Game::CloseBlock() {
  if (BlockSprite) {
    BlockSprite->setActive(false);
    if (auto* a = BlockSprite->getComponent<NamedAnimation>()) a->Play("BlockSprite_H");
  }
  if (Block) Block->Play("Background_H");
}

// Lays the waiting pieces out from left to right. Placed pieces are skipped without adding to sum,
// so the rest close up: with off_x at 10 and the second of three pieces placed, the first gets 0
// and the third 10.
void Game::UpdateBotom_pos() {
  float sum = 0;
  for (std::size_t i = 0; i < Item_pictrueList.size() && i < ItemList.size(); ++i) {
    Item_pictrue* piece = Item_pictrueList[i];
    if (piece->isput) continue;
    // The distance from off_pos to the piece's origin is added, so that pieces are spaced by their
    // off_pos points and not by their origins.
    const float dx = piece->off_pos ? piece->node()->position().x - piece->off_pos->position().x : 0.f;
    const engine::Vec3 target{dx + sum + Bar_pos.x + scoll_x, Botom_posList[i].y + kBarRise + Bar_pos.y,
                              Botom_posList[i].z};
    if (!isDoMove) {
      // A glide still under way would overwrite the position set here on its next frame.
      board::stopMove(ItemList[i]);
      ItemList[i]->setPosition(target);
    } else {
      board::moveTo(ItemList[i], target, kSlotSeconds);
    }
    sum += off_x;
  }
  // A direct jump lasts for one layout; later calls glide until isDoMove is cleared again.
  isDoMove = true;
}

void Game::OnDown() {
  // Presses are ignored while another screen is open or a second finger is down.
  if (!UiManager::This()->IsOnlyShowGamePanel()) return;
  if (engine::Input::touchCount() >= 2) return;
  // A touch on the UI (a button) is not a board touch; the bar's own area is,
  // since the waiting pieces lie on it.
  if (auto* g = engine::ui::raycast(engine::Input::pointerPosition()))
    if (!engine::ui::EventSystem::handlerFor<BarMove>(g->node())) return;
  auto hit = board::rayToBoard(engine::Input::pointerPosition());
  if (!hit) return;
  const engine::geom::Vec2 p{hit->x, hit->y};
  for (Item_pictrue* piece : Item_pictrueList) {
    if (!piece->touchAreaContains(p)) continue;
    isDown = true;
    SecletItem_pictrue = piece;
    piece->OnDown();
  }
}

void Game::OnUp() {
  if (!UiManager::This()->IsOnlyShowGamePanel() || engine::Input::touchCount() >= 2) return;
  isDown = false;
  if (SecletItem_pictrue) SecletItem_pictrue->OnUp();
  SecletItem_pictrue = nullptr;
}

// Tells whether one region of the picture holds the whole outline of the piece. With isA false it
// also sends back the other pieces that overlap it; with isA true it only asks.
bool Game::isSectctItemOverlap(Item_pictrue* item, bool isA) {
  if (!item || !item->polygonArea || !item->polygonArea->area()) return false;
  // Collected before any piece is sent back, so the moves below do not change the list being
  // walked.
  const auto overlapping = engine::geom::sceneAreas().overlapping(*item->polygonArea->area(), kMaxOverlaps);
  const engine::Vec3 w = item->node()->position();
  const std::vector<engine::geom::Vec2> none;
  const auto& verts = item->path ? item->path->vertices() : none;
  for (bg_pictrue* region : bg_pictrueList) {
    // A piece without vertices counts as lying outside. Just the node's position is added to each
    // vertex, so the test holds for a piece that is neither scaled nor turned.
    bool all = !verts.empty();
    for (auto v : verts)
      if (!region->contains({v.x + w.x, v.y + w.y})) {
        all = false;
        break;
      }
    if (!all) continue;
    if (!isA) {
      for (auto* a : overlapping) {
        auto* owner = engine::geom::AreaComponent::of(a);
        if (!owner || owner->node()->tag() != Item_pictrue::kTag) continue;
        if (auto* other = owner->node()->getComponent<Item_pictrue>(); other && other != item) other->RestPos();
      }
    }
    return true;
  }
  return false;
}

// Compares squared distances, which saves the square root; the limit is therefore a squared length
// too. Depth counts as well, so a piece right in x and y still fails at another z. The call closes
// the guide whatever the result.
bool Game::isRight(Item_pictrue* item) {
  UiManager::This()->CloseGuide();
  if (!item) return false;
  auto it = rightPosDic.find(std::to_string(item->index));
  if (it == rightPosDic.end()) return false;
  const engine::Vec3 d = item->node()->position() - it->second;
  return d.x * d.x + d.y * d.y + d.z * d.z < kRightTolerance2;
}

// Stops at the first piece out of place; a board without pieces gives true.
bool Game::isAllRight() {
  for (Item_pictrue* p : Item_pictrueList)
    if (!isRight(p)) return false;
  return true;
}

// A line's name lists piece indices joined by underscores, and the line shows once two of them are
// in place. "3_7" needs both 3 and 7; "3_7_9" is content with 3 and 9.
void Game::updateLine() {
  if (LineList.empty()) return;
  // The pieces on their places, by index (each looked at once a drop).
  std::set<std::string> placedRight;
  for (Item_pictrue* p : Item_pictrueList)
    if (p->isput && isRight(p)) placedRight.insert(std::to_string(p->index));
  for (engine::Node* line : LineList) {
    line->setActive(false);
    std::stringstream names(line->name());
    std::string part;
    int found = 0;
    while (std::getline(names, part, '_')) {
      const bool placed = placedRight.count(part) > 0;
      // The counter rises only for a placed piece, since the right-hand side is not evaluated
      // otherwise.
      if (placed && ++found == 2) {
        line->setActive(true);
        break;
      }
    }
  }
}

// BarMove uses this count as the index of its scroll range, so it must leave out the placed
// pieces.
int Game::GetDowItemNum() const {
  return int(std::count_if(Item_pictrueList.begin(), Item_pictrueList.end(), [](Item_pictrue* p) { return !p->isput; }));
}

void Game::onActionRestLevel() {
  for (Item_pictrue* p : Item_pictrueList) p->RestLevel();
}

void Game::onActionVictory() {
  Debug_ger::Log("onActionVictory");
  if (CaptureView) CaptureView->setActive(true);
  for (engine::Node* line : LineList) line->setActive(false);
  // Started on this node, as the callback uses this object. The wait leaves CaptureView active for
  // a moment before the picture is taken.
  engine::Routines::start(node(), afterDelay(0.1f, [this] { victoryCapture(); }));
}

// The capture comes before the stage is hidden, and BlockSprite appears only if it succeeded. The
// effect and the hand-over go ahead either way, so a failed capture does not hold up the game.
void Game::victoryCapture() {
  ++victories_;
  if (board::captureFinishedPicture(BlockSprite, Mask, mTexture) && BlockSprite) BlockSprite->setActive(true);
  if (Eff_flow) board::playEffect(Eff_flow);
  if (CaptureView) CaptureView->setActive(false);
  if (stageObj) stageObj->setActive(false);
  engine::Routines::start(node(), afterDelay(0.5f, [this] { victoryHandOver(); }));
}

// Runs half a second after the capture. afterVictory is optional and is called last, once
// PassLevel has returned.
void Game::victoryHandOver() {
  if (Block) Block->Play("Background");
  if (BlockSprite)
    if (auto* a = BlockSprite->getComponent<NamedAnimation>()) a->Play("BlockSprite");
  UiManager::This()->PassLevel();
  if (afterVictory) afterVictory();
}
