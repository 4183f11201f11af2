#pragma once
// The puzzle board. The board's own issue fills this in; until then building
// a level only logs.
#include "engine/core/Node.h"

class Game : public engine::Component {
 public:
  // Clears the board and builds the stage of the current level.
  virtual void LoadNewLevel();
};
