#include "game/puzzle/BoardMotion.h"

#include <algorithm>
#include <map>

#include "engine/core/Due.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/core/GameRun.h"

namespace board {
namespace {

// The glide running on each node, and the game time it ends, in this run.
struct Move {
  engine::RoutineId id;
  double end;
};
struct Moves {
  std::map<engine::Node*, Move> byNode;
};
std::map<engine::Node*, Move>& moves() { return GameRun::current().get<Moves>().byNode; }

float outQuad(float t) { return 1 - (1 - t) * (1 - t); }

engine::Routine glide(engine::NodeRef ref, engine::Vec3 from, engine::Vec3 to, float seconds, bool world) {
  float t = 0;
  while (t < seconds) {
    // A run that jumps over idle time lands a frame on the end of the move.
    engine::Due::note(engine::Time::timePrecise() + (seconds - t));
    co_await engine::anyLaterFrame();
    engine::Node* n = ref.get();
    if (!n) co_return;
    t += engine::Time::deltaTime();
    const float k = outQuad(t >= seconds ? 1.f : t / seconds);
    const engine::Vec3 p = from + (to - from) * k;
    if (world) n->setPosition(p);
    else n->localPosition = p;
  }
  if (engine::Node* n = ref.get()) moves().erase(n);
}

void start(engine::Node* node, engine::Vec3 target, float seconds, bool world) {
  if (!node) return;
  stopMove(node);
  if (seconds <= 0) {
    if (world) node->setPosition(target);
    else node->localPosition = target;
    return;
  }
  const engine::Vec3 from = world ? node->position() : node->localPosition;
  // Hosted on the node itself: the move ends with it.
  const auto id = engine::Routines::start(node, glide(engine::NodeRef(node), from, target, seconds, world));
  if (id) moves()[node] = {id, engine::Time::timePrecise() + seconds};
  else if (world) node->setPosition(target);  // an inactive node jumps
  else node->localPosition = target;
}

}  // namespace

void moveTo(engine::Node* node, engine::Vec3 target, float seconds) { start(node, target, seconds, true); }
void localMoveTo(engine::Node* node, engine::Vec3 target, float seconds) { start(node, target, seconds, false); }

void stopMove(engine::Node* node) {
  auto it = moves().find(node);
  if (it == moves().end()) return;
  engine::Routines::stop(node, it->second.id);
  moves().erase(it);
}

bool moving(engine::Node* node) {
  auto it = moves().find(node);
  return it != moves().end() && engine::Routines::running(it->second.id);
}

double stillAt() {
  double at = engine::Time::timePrecise();
  for (const auto& [node, move] : moves())
    if (engine::Routines::running(move.id)) at = std::max(at, move.end);
  return at;
}

}  // namespace board
