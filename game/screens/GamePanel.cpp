#include "game/screens/GamePanel.h"

#include <string>

#include "game/core/Debug_ger.h"
#include "game/core/UserData.h"

void GamePanel::UpdateEveryDayText() {
  Debug_ger::Log("GamePanel.UpdateEveryDayText " + std::to_string(UserData::EveryDayTXTaskNum) +
                 ": stands in (the game page is not built yet)");
}
