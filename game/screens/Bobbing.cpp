/*
 * Loops a yoyo move from the place noted on enabling; disabling restores that place, so repeated
 * showings don't drift.
 */
#include "game/screens/Bobbing.h"

void Bobbing::onEnable() {
  home_ = node()->localPosition;
  loop_ = engine::Tween::localMove(node(), home_ + engine::Vec3{offset.x, offset.y, 0}, seconds)
              .setEase(engine::Ease::InOutSine)
              .setLoops(-1, engine::LoopType::Yoyo);
}

void Bobbing::onDisable() {
  loop_.kill();
  node()->localPosition = home_;
}
