#include "game/puzzle/Game.h"

#include "game/core/Debug_ger.h"

void Game::LoadNewLevel() { Debug_ger::Log("Game.LoadNewLevel: the board is not built yet"); }
