#include "game/cash/TurnTablePanel.h"

#include "game/core/Debug_ger.h"

void TurnTablePanel::ShowTurnTablePanel(int OpenType, const std::string& name) {
  Debug_ger::Log("TurnTablePanel.ShowTurnTablePanel " + std::to_string(OpenType) + " " + name +
                 ": stands in (the lucky wheel is not built yet)");
}
