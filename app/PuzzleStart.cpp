#include "app/PuzzleStart.h"

#include "engine/core/Routine.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/LevelManager.h"

namespace {
// How long the finished picture stays before the next level is built.
constexpr double kShowFinishedSeconds = 1.2;

engine::Routine settleLater() {
  co_await engine::wait(kShowFinishedSeconds);
  if (LevelManager::Instance()->m_GameState == LevelManager::GameState::Victory)
    LevelManager::Instance()->Settlement(false);
}
}  // namespace

void startPuzzle() {
  Game::afterVictory = [] { engine::Routines::start(nullptr, settleLater()); };
}
