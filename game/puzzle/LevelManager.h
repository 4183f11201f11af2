#pragma once
// The level state machine: builds and restarts levels on the board, declares
// victory, and settles a won level (analytics, the next level number, the
// task and withdrawal counters, the next level at once).
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "game/puzzle/DataManager.h"

class Game;

class LevelManager {
 public:
  enum class GameState { Init = 0, Play = 1, Victory = 2 };

  // The run's level manager (GameRun holds it; made on first use).
  static LevelManager* Instance();
  LevelManager() = default;  // made by the run: reach it through Instance()

  Game* m_Game = nullptr;
  GameState m_GameState = GameState::Init;
  std::unique_ptr<::DataManager> DataManager;

  // Parameterless callbacks, run in the order added.
  using LevelEvent = engine::Event<>;
  LevelEvent onActionNewLevel;
  LevelEvent onActionRestLevel;
  LevelEvent onActionVictory;
  int add_onActionNewLevel(LevelEvent::Listener cb) { return onActionNewLevel.addListener(std::move(cb)); }
  void remove_onActionNewLevel(int id) { onActionNewLevel.removeListener(id); }
  int add_onActionRestLevel(LevelEvent::Listener cb) { return onActionRestLevel.addListener(std::move(cb)); }
  void remove_onActionRestLevel(int id) { onActionRestLevel.removeListener(id); }
  int add_onActionVictory(LevelEvent::Listener cb) { return onActionVictory.addListener(std::move(cb)); }
  void remove_onActionVictory(int id) { onActionVictory.removeListener(id); }

  // Called once by the board when it is created.
  void InitGame(Game* m_Game);
  void onNewLevel();
  void RestartLevel();
  void onRestLevel();
  void onVictory();
  // Settles the won level; isSpecial when the reward taken is a special level's.
  void Settlement(bool isSpecial);

  // A fresh instance (tests, a new run).
  static void ResetInstance();

 private:
  void loadOnBoard();
  void reportLevel(const char* eventId);
  engine::NodeRef gameNode_;
};
