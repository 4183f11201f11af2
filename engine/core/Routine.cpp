#include "engine/core/Routine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Due.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct Running {
  RoutineId id;
  Routine::Handle handle;
  bool hosted;
  std::weak_ptr<Node> host;
  Node* hostRaw;
  unsigned deactivations;
  bool dead = false;
};

std::vector<Running> active;
RoutineId nextId = 1;
bool ticking = false;

bool hostAlive(const Running& r) {
  if (!r.hosted) return true;
  auto h = r.host.lock();
  return h && !h->destroyed() && h->activeInHierarchy() && h->deactivations() == r.deactivations;
}

bool ready(const Routine::WaitState& w) {
  if (Time::frameCount() < w.notBeforeFrame) return false;
  // A little slack so that 60 simulated frames make exactly one second.
  constexpr double eps = 1e-7;
  switch (w.kind) {
    case Routine::WaitState::None:
    case Routine::WaitState::Frame:
    case Routine::WaitState::AnyFrame: return true;
    case Routine::WaitState::GameTime: return Time::timePrecise() + eps >= w.until;
    case Routine::WaitState::RealTime: return Time::uptimePrecise() + eps >= w.until;
    case Routine::WaitState::Until: return !w.predicate || w.predicate();
  }
  return true;
}

// When the earliest wait ends, in game time (a wait in uptime is turned into
// game time, the two run at one rate). A wait for the next frame, or for a
// condition that holds now, ends at the next frame: now.
double earliestWait() {
  const double now = Time::timePrecise();
  double best = Due::kNever;
  for (const auto& r : active) {
    if (r.dead || !hostAlive(r)) continue;
    const auto& w = r.handle.promise().wait;
    double t = Due::kNever;
    switch (w.kind) {
      case Routine::WaitState::None:
      case Routine::WaitState::Frame: t = now; break;
      case Routine::WaitState::AnyFrame: break;
      case Routine::WaitState::GameTime: t = w.until; break;
      case Routine::WaitState::RealTime: t = w.until - Time::uptimePrecise() + now; break;
      case Routine::WaitState::Until:
        try {
          if (!w.predicate || w.predicate()) t = now;
        } catch (...) {
          t = now;  // the routine phase ends it
        }
        break;
    }
    best = std::min(best, t);
  }
  return best;
}

// Resumes once; answers false when the routine has finished (or failed).
bool step(Running& r) {
  r.handle.resume();
  auto& p = r.handle.promise();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      log::error(std::string("exception in routine: ") + e.what());
    } catch (...) {
      log::error("exception in routine");
    }
    return false;
  }
  return !r.handle.done();
}
}  // namespace

namespace detail {
void setWait(Routine::Handle h, Routine::WaitState::Kind kind, double seconds, std::function<bool()> pred) {
  auto& w = h.promise().wait;
  w.kind = kind;
  w.predicate = std::move(pred);
  w.notBeforeFrame = Time::frameCount() + 1;
  if (kind == Routine::WaitState::GameTime) w.until = Time::timePrecise() + seconds;
  else if (kind == Routine::WaitState::RealTime) w.until = Time::uptimePrecise() + seconds;
}
}  // namespace detail

namespace Routines {

RoutineId start(Node* host, Routine r) {
  static const int source = Due::addSource(earliestWait);
  (void)source;
  auto h = r.release();
  if (!h) return 0;
  if (host && (host->destroyed() || !host->activeInHierarchy())) {
    h.destroy();
    return 0;
  }
  Running run{nextId++, h, host != nullptr, host ? host->weak() : std::weak_ptr<Node>(), host,
              host ? host->deactivations() : 0u};
  // First leg runs now, like a plain call up to the first co_await.
  if (!step(run)) {
    h.destroy();
    return run.id;
  }
  active.push_back(std::move(run));
  return active.back().id;
}

bool stop(Node* host, RoutineId id) {
  for (auto& r : active)
    if (r.id == id && !r.dead) {
      if (r.hostRaw != host) return false;
      r.dead = true;
      if (!ticking) {
        r.handle.destroy();
        std::erase_if(active, [&](const Running& x) { return x.id == id; });
      }
      return true;
    }
  return false;
}

void stopAll(Node* host) {
  for (auto& r : active)
    if (r.hostRaw == host && !r.dead) r.dead = true;
  if (!ticking)
    std::erase_if(active, [](Running& r) {
      if (r.dead) r.handle.destroy();
      return r.dead;
    });
}

bool running(RoutineId id) {
  for (auto& r : engine::active)
    if (r.id == id) return !r.dead;
  return false;
}

std::size_t count() {
  std::size_t n = 0;
  for (auto& r : active) n += r.dead ? 0 : 1;
  return n;
}

void tick() {
  ticking = true;
  // Index loop: routines started during the tick are appended and wait for a
  // later frame anyway.
  for (std::size_t i = 0; i < active.size(); ++i) {
    if (active[i].dead) continue;
    if (!hostAlive(active[i])) {
      active[i].dead = true;
      continue;
    }
    bool isReady = false;
    try {
      isReady = ready(active[i].handle.promise().wait);
    } catch (const std::exception& e) {
      // A throwing condition ends its routine like a throw inside it.
      log::error(std::string("exception in routine condition: ") + e.what());
      active[i].dead = true;
      continue;
    } catch (...) {
      log::error("exception in routine condition");
      active[i].dead = true;
      continue;
    }
    if (!isReady) continue;
    Running copy = active[i];  // step may append to the vector
    bool alive = step(copy);
    if (!alive) active[i].dead = true;
  }
  ticking = false;
  std::erase_if(active, [](Running& r) {
    if (r.dead) r.handle.destroy();
    return r.dead;
  });
}

void clear() {
  for (auto& r : active) r.handle.destroy();
  active.clear();
}

}  // namespace Routines
}  // namespace engine
