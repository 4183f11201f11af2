#pragma once
// A panel with one button that settles the won level as a normal one and
// hides itself. No code opens it.
#include "engine/core/Node.h"

class VictoryPanel : public engine::Component {
 public:
  void butClick();
};
