#pragma once
// Holds two scene references of the game screen; no behaviour.
#include "engine/core/Node.h"

class VictoryPanel;

class UiManager2 : public engine::Component {
 public:
  VictoryPanel* VictoryPanel_ = nullptr;
  engine::Node* BlackImage = nullptr;
};
