#pragma once
// A small spinner for decorative objects: turns about one axis, either by
// time (Speed turns a second) or, dead-locked, by Speed degrees a frame.
#include "engine/core/Math.h"
#include "engine/core/Node.h"

class RotateAni : public engine::Component {
 public:
  enum class RotateDir { X = 0, Y = 1, Z = 2 };
  RotateDir _RotateDir = RotateDir::Z;
  float Speed = 1;
  bool isDeadLock = false;
  float X = 0, Y = 0, Z = 0;

  void start() override;
  void update() override;
  engine::Vec3 spin() const { return spin_; }

 private:
  engine::Vec3 spin_;
};
