/*
 * Turns drags on the bar into a scroll value and hands it to the board, which lays the slots out
 * again. A press sets the anchor, each drag adds the distance since the last one, and a new level
 * returns the scroll to zero.
 */
#include "game/puzzle/BarMove.h"

#include "engine/core/World.h"
#include "game/core/Debug_ger.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/LevelManager.h"

Game* BarMove::board() {
  if (!game) game = engine::World::findObjectOfType<Game>();
  return game;
}

void BarMove::onEnable() {
  engine::ui::EventSystem::install();  // the bar takes its drags from the UI events
  newLevelHandler_ = LevelManager::Instance()->add_onActionNewLevel([this] { onNewLevel(); });
}

void BarMove::onDisable() {
  LevelManager::Instance()->remove_onActionNewLevel(newLevelHandler_);
  newLevelHandler_ = 0;
}

void BarMove::OnPointerDown(engine::Vec2 position) {
  isMove = true;
  DownPos = position;
}

void BarMove::OnPointerUp(engine::Vec2) { isMove = false; }

void BarMove::OnDrag(engine::Vec2 position) {
  Game* g = board();
  if (!isMove || !g || g->isDown) return;
  const int n = g->GetDowItemNum();
  // Twenty pixels scroll one unit. The anchor then follows the pointer, so the next drag adds just
  // its own step: with a range of -10 to 0, x at -9 and a drag of 40 pixels to the left give -11,
  // held at -10.
  x += (position.x - DownPos.x) / 20;
  DownPos = position;
  if (n >= 0 && n < int(off_XList.size())) {
    if (x >= off_XList[std::size_t(n)].y) x = off_XList[std::size_t(n)].y;
    else if (x <= off_XList[std::size_t(n)].x) x = off_XList[std::size_t(n)].x;
  } else {
    // A count beyond the table: keep the bar where it starts rather than let it run away.
    Debug_ger::LogWarning("BarMove: no scroll range for " + std::to_string(n) + " pieces");
    x = 0;
  }
  g->scoll_x = x;
  g->UpdateBotom_pos();
}

void BarMove::onNewLevel() {
  x = 0;
  if (Game* g = board()) g->scoll_x = 0;
}
