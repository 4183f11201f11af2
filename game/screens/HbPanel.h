#pragma once
// The red-packet reward panel. Stand-in until the reward panel is built:
// opening a packet only logs (the app settles each won level meanwhile).
#include "engine/core/Node.h"

class HbPanel : public engine::Component {
 public:
  // Opens the pass-level red packet.
  void ShowPassLevelHb();
};
