#pragma once
// The task page. Its own issue builds it; until then it stands in with its
// idle hint hand and a refresh that logs.
#include "engine/core/Node.h"

class TaskPanel : public engine::Component {
 public:
  engine::Node* Hand = nullptr;  // the idle hint on the task page
  // Shows the counters of the running tasks again.
  void UpdateItem();
};
