/*
 * Settles the level through LevelManager, then hides the panel's node.
 */
#include "game/screens/VictoryPanel.h"

#include "game/puzzle/LevelManager.h"

void VictoryPanel::butClick() {
  LevelManager::Instance()->Settlement(false);
  node()->setActive(false);
}
