#pragma once
// The red-packet reward panel. Its own issue builds it; until then the level
// red packet stands in by settling the won level, so play goes on.
#include "engine/core/Node.h"

class HbPanel : public engine::Component {
 public:
  void ShowPassLevelHb();
};
