/*
 * Carries one piece from press to drop. OnDown enlarges it, onMove follows the pointer, and OnUp
 * snaps it and makes a first overlap test with Game. If that passes, secondStep waits briefly and
 * TimerOnUp tests again, then either places the piece or returns it through RestPos. The piece
 * stays a child of its bar slot throughout, so going back means moving to local zero.
 */
#include "game/puzzle/Item_pictrue.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/geom/AreaComponents.h"
#include "engine/geom/ShapePath.h"
#include "engine/media/Haptics.h"
#include "game/core/Debug_ger.h"
#include "game/core/MusicManager.h"
#include "game/puzzle/BoardMotion.h"
#include "game/puzzle/BoardView.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/StageDisplay.h"

namespace {
// The piece is a raw pointer, so the node reference is checked after the wait: the board may have
// been cleared meanwhile.
engine::Routine secondStep(engine::NodeRef host, Item_pictrue* piece, float delay) {
  co_await engine::wait(delay);
  if (host.get()) piece->TimerOnUp();
}
}  // namespace

void Item_pictrue::Init(engine::Vec3 s, engine::Vec3, engine::Node* outline, engine::geom::ShapePath* outlinePath) {
  engine::Node* n = node();
  off_pos = n->find("off_pos");
  if (engine::Node* box = n->find("myBoxCollider")) boxArea = box->getComponent<engine::geom::BoxArea>();
  try {
    // Takes leading digits, so "12" and "12a" both give 12; a name such as "abc" throws and ends
    // as -1.
    index = std::stoi(n->name());
  } catch (...) {
    Debug_ger::LogWarning("Item_pictrue: piece name is not a number: " + n->name());
    index = -1;
  }
  // The node must already stand at its target place when Init runs: its current position becomes
  // both the grid cell and rightPos.
  const engine::Vec3 w = n->position();
  x = board::gridIndex(w.x);
  y = board::gridIndex(w.y);
  sup_item = outline;
  if (sup_item) sup_item->setActive(false);
  Scale = s;
  rightPos = w;
  polygonArea = n->getComponent<engine::geom::PolygonArea>();
  path = n->getComponent<engine::geom::ShapePath>();
  if (!path) path = outlinePath;
  n->setTag(kTag);
  if (outline) board::useTipsMaterial(outline);
  if (path) board::addPieceEdge(n, path->vertices());
  isput = false;
}

void Item_pictrue::OnDown() {
  // The bar scale is on the slot, so setting the slot to 1 brings the piece to full size.
  if (engine::Node* s = slot()) s->localScale = {1, 1, 1};
  board::showPieceEdge(node(), true);
}

void Item_pictrue::onMove() {
  // One touch or the mouse moves the piece; two or more fingers hold it still.
  if (engine::Input::touchCount() >= 2) return;
  const engine::Vec2 w = board::screenToWorld(engine::Input::pointerPosition());
  const engine::Vec3 off = off_pos ? off_pos->localPosition : engine::Vec3{};
  board::stopMove(node());
  // Places the off_pos anchor, not the piece's origin, above the pointer. With the pointer at (10,
  // 20) and an offset of (2, 3), the piece goes to (8, 35), since 20 - 3 + 18 = 35.
  node()->setPosition({w.x - off.x, w.y - off.y + kLift, kDragZ});
  updateSubItem(false);
}

void Item_pictrue::updateSubItem(bool isA) {
  if (!sup_item) return;
  if (isA) {
    sup_item->setActive(false);
    return;
  }
  const engine::Vec3 w = node()->position();
  // Compares whole grid cells, computed as in Init, so the hint needs no exact float match.
  sup_item->setActive(board::gridIndex(w.x) == x && board::gridIndex(w.y) == y);
}

bool Item_pictrue::hasPendingDrop() const { return pendingDrop_ && engine::Routines::running(pendingDrop_); }

bool Item_pictrue::touchAreaContains(engine::Vec2 world) const {
  return boxArea ? boxArea->containsPoint(world) : (polygonArea && polygonArea->containsPoint(world));
}

void Item_pictrue::OnUp() {
  board::stopMove(node());
  const engine::Vec3 w = node()->position();
  node()->setPosition({board::snapToGrid(w.x), board::snapToGrid(w.y), kPlacedZ});
  // An earlier drop still waiting is cancelled, so TimerOnUp cannot run twice for one release.
  if (pendingDrop_) engine::Routines::stop(node(), pendingDrop_);
  pendingDrop_ = 0;
  if (game && game->isSectctItemOverlap(this, true)) {
    pendingDrop_ = engine::Routines::start(node(), secondStep(engine::NodeRef(node()), this, kSecondStepDelay));
    return;
  }
  RestPos();
  if (game) game->UpdateBotom_pos();
  MusicManager::This()->playwrongSound();
}

void Item_pictrue::TimerOnUp() {
  pendingDrop_ = 0;
  if (!game) return;
  if (!game->isSectctItemOverlap(this, false)) {
    RestPos();
    game->UpdateBotom_pos();
    MusicManager::This()->playwrongSound();
    return;
  }
  // A piece that fits stays where it was dropped even if that is the wrong place; only a right one
  // loses its edge and updates the seams.
  isput = true;
  if (game->isRight(this)) {
    board::showPieceEdge(node(), false);
    MusicManager::This()->playRightSound();
    game->updateLine();
    updateSubItem(true);
    // Only a level still in play can be won: a second drop finishing in the
    // same moment must not win it twice.
    if (game->isAllRight() && LevelManager::Instance()->m_GameState == LevelManager::GameState::Play)
      LevelManager::Instance()->onVictory();
  } else {
    MusicManager::This()->playwrongSound();
  }
  // Applies to right and wrong placements alike: an offset of 40 becomes 30 before UpdateBotom_pos
  // runs.
  if (game->scoll_x != 0) game->scoll_x = 0.75f * game->scoll_x;
  game->UpdateBotom_pos();
  engine::haptics::impact(engine::haptics::Impact::Medium);
}

void Item_pictrue::RestPos() {
  if (engine::Node* s = slot()) s->localScale = Scale;
  board::localMoveTo(node(), {0, 0, 0}, kBackSeconds);
  // Cleared at once, while the move back is still running, so updateLine below already sees the
  // piece as not placed.
  isput = false;
  board::showPieceEdge(node(), true);
  updateSubItem(true);
  if (game) game->updateLine();
}

void Item_pictrue::RestLevel() { isput = false; }
