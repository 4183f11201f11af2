#pragma once
// A gentle to-and-fro move of a hint (the hand at the withdraw button) while
// it is shown: offset away from its place and back, every `seconds`.
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

class Bobbing : public engine::Component {
 public:
  engine::Vec2 offset{0, -16};
  float seconds = 0.5f;

  void onEnable() override;
  void onDisable() override;

 private:
  engine::Vec3 home_;
  engine::Tween loop_;
};
