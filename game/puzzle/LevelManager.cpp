/*
 * Moves the game through Init, Play and Victory and tells listeners about each change. InitGame
 * ties the manager to a board and starts the first level; onNewLevel and RestartLevel build the
 * stage, set Play and only then raise onActionNewLevel. onVictory announces the win, and
 * Settlement later stores the progress and starts the next level.
 */
#include "game/puzzle/LevelManager.h"

#include <string>

#include "game/core/Debug_ger.h"
#include "game/core/GameRun.h"
#include "game/core/MusicManager.h"
#include "game/core/SavedTogether.h"
#include "game/core/UserData.h"
#include "game/puzzle/Game.h"
#include "game/screens/UiManager.h"
#include "game/sdk/MD.h"
#include "game/sdk/MDData.h"

LevelManager* LevelManager::Instance() { return &GameRun::current().get<LevelManager>(); }

void LevelManager::ResetInstance() { GameRun::current().drop<LevelManager>(); }

void LevelManager::InitGame(Game* game) {
  m_Game = game;
  gameNode_ = game ? game->node() : nullptr;
  m_GameState = GameState::Init;
  // The leading :: is needed because the plain name here means the member; before a :: it finds
  // the class, as in the next line.
  DataManager = std::make_unique<::DataManager>();
  DataManager::CurLevelIndex();  // a stored level out of range is repaired before anything uses it
  onNewLevel();
  reportLevel(MDData::Event_level_success);
}

void LevelManager::loadOnBoard() {
  // m_Game is a raw pointer that nothing here clears when the board is destroyed, so the node
  // reference is tested as well.
  if (!m_Game || !gameNode_) {
    Debug_ger::LogError("LevelManager: no board to build the level on");
    return;
  }
  m_Game->LoadNewLevel();
}

void LevelManager::onNewLevel() {
  loadOnBoard();
  m_GameState = GameState::Play;
  onActionNewLevel.invoke();
  UiManager::This()->ShowFourBanner();
  reportLevel(MDData::Event_level_enter);
}

// Follows the same order as onNewLevel but leaves the banner alone and reports a restart instead
// of an entry.
void LevelManager::RestartLevel() {
  loadOnBoard();
  m_GameState = GameState::Play;
  onActionNewLevel.invoke();
  reportLevel(MDData::Event_level_restart);
}

void LevelManager::onRestLevel() { onActionRestLevel.invoke(); }

void LevelManager::onVictory() {
  MusicManager::This()->playVectorSound();
  // Set before the listeners run, because a piece declares victory only while the state is Play.
  m_GameState = GameState::Victory;
  onActionVictory.invoke();
}

void LevelManager::Settlement(bool isSpecial) {
  // Read before LevelNum advances below, so the report names the level just won.
  std::string level = std::to_string(DataManager::CurLevelIndex());
  MD::AddMd(MDData::Event_level_success, MDData::Key_level_id, level, {MDData::Key_slevel_id, isSpecial ? level : "0"});

  // The level and every counter it moves are stored as one.
  SavedTogether([] {
    UserData::LevelNum = DataManager::NextLevelAfter(UserData::LevelNum);
    UiManager* ui = UiManager::This();
    ui->AddTaskDataTimes(TaskType::Pass, 1);
    ui->AddTaskDataTimes(TaskType::AllPass, 1);
    ui->AddTaskDataTimes(TaskType::ConPass, 1);
    ui->AddEveryDayTXTask(1);
    ui->AddConditionTxNum(1);
  });
  // Must follow the stored update, so that the next level is built from the advanced number.
  onNewLevel();
  UiManager::This()->showBackFlowVideoPanel();
}

void LevelManager::reportLevel(const char* eventId) {
  // A special level reports its number twice; others report the
  // special-level counter and "0".
  const bool special = UserData::CurGamePassLevelTimes == 3;
  // With the counter at 3 and level index 40, both ids are "40"; with the counter at 1 they are
  // "1" and "0".
  const std::string levelId =
      std::to_string(special ? DataManager::CurLevelIndex() : UserData::CurGamePassLevelTimes);
  const std::string slevelId = special ? levelId : std::string(1, '0');
  MD::AddMd(eventId, MDData::Key_level_id, levelId, {MDData::Key_slevel_id, slevelId});
}
