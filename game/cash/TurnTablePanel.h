#pragma once
// The lucky wheel. Its own issue builds it; until then opening it logs.
#include <string>

#include "engine/core/Node.h"

class TurnTablePanel : public engine::Component {
 public:
  // Opens the wheel for a kind of draw (100 / 200: the daily withdrawals).
  void ShowTurnTablePanel(int OpenType, const std::string& name);
};
