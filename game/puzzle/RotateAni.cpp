/*
 * Turns its node about one chosen axis: start() makes that axis a rate of 360 degrees, which
 * update() scales by frame time and Speed, unless dead-locked, when it steps an angle itself.
 */
#include "game/puzzle/RotateAni.h"

#include "engine/core/Time.h"

void RotateAni::start() {
  switch (_RotateDir) {
    case RotateDir::X: spin_ = {360, 0, 0}; break;
    case RotateDir::Y: spin_ = {0, 360, 0}; break;
    case RotateDir::Z: spin_ = {0, 0, 360}; break;
  }
  Y = node()->localRotation.y;
}

void RotateAni::update() {
  if (!isDeadLock) {
    node()->localRotation = node()->localRotation + spin_ * (engine::Time::deltaTime() * Speed);
    return;
  }
  switch (_RotateDir) {
    case RotateDir::Z:
      Z += Speed;
      if (Z > 360) Z = 0;
      break;
    case RotateDir::Y:
      Y -= Speed;
      if (Y < -360) Y = 0;
      break;
    case RotateDir::X:
      X += Speed;
      if (X > 360) X = 0;
      break;
  }
  // Overwrites the node's whole rotation, so X and Z count from their own fields.
  node()->localRotation = {X, Y, Z};
}
