#include "game/screens/HbPanel.h"

#include "game/core/Debug_ger.h"
#include "game/puzzle/LevelManager.h"

void HbPanel::ShowPassLevelHb() {
  Debug_ger::Log("HbPanel.ShowPassLevelHb: stands in by settling the level (the red packet is not built yet)");
  LevelManager* lm = LevelManager::Instance();
  if (lm->m_GameState == LevelManager::GameState::Victory) lm->Settlement(false);
}
