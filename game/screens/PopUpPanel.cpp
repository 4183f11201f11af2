#include "game/screens/PopUpPanel.h"

#include "game/core/Debug_ger.h"

void PopUpPanel::ShowReward(const std::string& num, const std::string& top, const std::string& down, bool isclose,
                            BtnAction action) {
  Debug_ger::Log("PopUpPanel.ShowReward " + num + " | " + top + " | " + down +
                 " (stand-in: no dialog yet; its button is taken at once)");
  if (action) action();
}

void PopUpPanel::ShowNewPlayerCanTx() { Debug_ger::Log("PopUpPanel.ShowNewPlayerCanTx: stands in"); }

void PopUpPanel::ShowSpeicalLevelVideoWXTS(float time) {
  Debug_ger::Log("PopUpPanel.ShowSpeicalLevelVideoWXTS: stands in");
}

void PopUpPanel::ShowEveryDayTX2() { Debug_ger::Log("PopUpPanel.ShowEveryDayTX2: stands in"); }
