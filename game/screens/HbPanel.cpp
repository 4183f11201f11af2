#include "game/screens/HbPanel.h"

#include "game/core/Debug_ger.h"

void HbPanel::ShowPassLevelHb() { Debug_ger::Log("HbPanel.ShowPassLevelHb (stand-in: no reward panel yet)"); }
