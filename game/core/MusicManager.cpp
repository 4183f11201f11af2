#include "game/core/MusicManager.h"

#include "game/core/Debug_ger.h"

void MusicManager::playVectorSound() { Debug_ger::Log("MusicManager.playVectorSound: not built yet"); }
