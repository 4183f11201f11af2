#pragma once
// The game page over the board: task and daily shortcuts, restart, and the
// special-level marker. Its own issue builds it; until then it stands in with
// the marker and a daily text that logs.
#include "engine/core/Node.h"

class GamePanel : public engine::Component {
 public:
  engine::Node* SpeicalName = nullptr;  // shown while the special level is played
  // Shows today's passed levels against the next daily goal.
  void UpdateEveryDayText();
};
