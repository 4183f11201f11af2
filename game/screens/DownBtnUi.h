#pragma once
// The bottom bar with the task, game and mine tabs. Its own issue builds it;
// until then it stands in: its operations log.
#include "engine/core/Node.h"

class DownBtnUi : public engine::Component {
 public:
  // Opens the withdrawal page (the mine tab).
  void ShowMyInfoPanel();
};
