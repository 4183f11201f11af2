#pragma once
// The board's short moves (bar slots closing up, pieces going back to their
// slot): a node glides to a target in a given time with the out-quad easing.
// A new move of the same node replaces the one under way.
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace board {

void moveTo(engine::Node* node, engine::Vec3 worldTarget, float seconds);
void localMoveTo(engine::Node* node, engine::Vec3 localTarget, float seconds);
// Stops the node's move where it is.
void stopMove(engine::Node* node);
bool moving(engine::Node* node);
// The game time at which every move under way has ended (now when none runs).
double stillAt();

}  // namespace board
