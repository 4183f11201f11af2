/*
 * Plays the burst of packets flying to the balance. awake() registers the effect with the current
 * run, where This() finds it; HbFly() tops up the pool of child images and sends them off through
 * fly().
 */
#include "game/screens/HBFLY.h"

#include "engine/tween/Tween.h"
#include "game/core/Debug_ger.h"
#include "game/core/GameRun.h"
#include "game/core/GameRandom.h"

namespace {
struct Registered {
  HBFLY* effect = nullptr;
};
}  // namespace

HBFLY* HBFLY::This() { return GameRun::current().get<Registered>().effect; }

void HBFLY::awake() {
  auto& r = GameRun::current().get<Registered>();
  // The first effect stays registered; a second one does not displace it.
  if (!r.effect) r.effect = this;
}

void HBFLY::onDestroy() {
  // A run that is ending is not made again to forget the effect.
  if (GameRun* run = GameRun::active())
    if (auto* r = run->find<Registered>(); r && r->effect == this) r->effect = nullptr;
}

void HBFLY::HbFly(engine::Node* End, std::function<void()> action) {
  engine::Node* target = End ? End : EndPos;
  if (!target) {
    Debug_ger::LogWarning("HBFLY: no target to fly to");
    return;
  }
  const int n = GameRandom::Range(kFewest, kMost);
  // With 11 children and a draw of 13, two more are made; without a template the existing ones
  // fly.
  if (node()->childCount() < n && !hbprefab) Debug_ger::LogWarning("HBFLY: no red-packet template");
  while (hbprefab && node()->childCount() < n) hbprefab->instantiate(node())->setActive(false);
  // Every child flies, so a burst is as large as the largest one so far.
  for (const auto& child : node()->children()) fly(child.get(), target, action);
}

void HBFLY::fly(engine::Node* image, engine::Node* target, const std::function<void()>& action) {
  image->localPosition = {0, 0, 0};
  image->setActive(true);
  const float x = GameRandom::Float(-kSpread, kSpread), y = GameRandom::Float(-kSpread, kSpread);
  engine::Tween::localMove(image, {x, y, 0}, kBurstSeconds);
  // The image may be gone before the flight ends, so the callback holds a reference it can test.
  engine::NodeRef self(image);
  // The target's position is read now, so a balance that moves later is not followed.
  engine::Tween::move(image, target->position(), kFlySeconds)
      .setDelay(kBurstSeconds)
      .onComplete([self, action] {
        if (self) self->setActive(false);
        if (action) action();
      });
}
