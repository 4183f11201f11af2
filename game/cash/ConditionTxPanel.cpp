#include "game/cash/ConditionTxPanel.h"

#include "game/core/Debug_ger.h"

void ConditionTxPanel::updateTxTime(const std::string& t, int pro) {
  // Once a second while a countdown runs: kept out of the log until the view exists.
  (void)t;
  (void)pro;
}

void ConditionTxPanel::CloseTimeTX() {
  Debug_ger::Log("ConditionTxPanel.CloseTimeTX: stands in (the condition withdrawal is not built yet)");
}
