#include "game/screens/PopUpPanel.h"

#include "game/core/Debug_ger.h"

void PopUpPanel::ShowReward(const std::string& num, const std::string& top, const std::string& down, bool isclose,
                            BtnAction action) {
  Debug_ger::Log("PopUpPanel.ShowReward " + num + " | " + top + " | " + down + " (stand-in: no dialog yet)");
}

void PopUpPanel::ShowNewPlayerCanTx() { Debug_ger::Log("PopUpPanel.ShowNewPlayerCanTx (stand-in: no dialog yet)"); }
