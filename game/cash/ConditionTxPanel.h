#pragma once
// The condition-withdrawal view of the withdrawal panel. Its own issue builds
// it; until then the countdown it shows only logs.
#include <string>

#include "engine/core/Node.h"

class ConditionTxPanel : public engine::Component {
 public:
  // One tick of the countdown: the remaining time and the progress (0..10).
  void updateTxTime(const std::string& t, int pro);
  // The countdown ended.
  void CloseTimeTX();
};
