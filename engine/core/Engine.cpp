/*
 * Drives the frame: it runs the hooks of each phase in a fixed order, with the world, the routines
 * and the scene loader called in between. Hooks last across frames and resets, while delayed and
 * end-of-frame calls run once and are dropped by shutdown and reset. All of this is plain global
 * state without locks, so it belongs to one thread.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Due.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/QuitSignals.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct HookEntry {
  int id;
  Phase phase;
  int order;
  Engine::Hook fn;
};
// Kept sorted by phase, then by order; runPhase relies on this and does not sort.
std::vector<HookEntry> hooks;
int nextHookId = 1;
int fps = 60;
bool quitting = false;
std::vector<Engine::Hook> endOfFrame;
struct Delayed {
  double at;
  Engine::Hook fn;
};
std::vector<Delayed> delayed;
std::vector<Engine::Hook> resetHooks;

// A hook added during the phase first runs the next time the phase does, and one removed meanwhile
// still runs from the copy. A hook that throws a std::exception does not stop those after it.
void runPhase(Phase phase) {
  // Copy: a hook may add or remove hooks.
  std::vector<HookEntry> copy;
  for (auto& h : hooks)
    if (h.phase == phase) copy.push_back(h);
  for (auto& h : copy) {
    try {
      h.fn();
    } catch (const std::exception& e) {
      log::error(std::string("exception in frame hook: ") + e.what());
    }
  }
}
}  // namespace

int Engine::addHook(Phase phase, Hook hook, int order) {
  int id = nextHookId++;
  HookEntry e{id, phase, order, std::move(hook)};
  // upper_bound places the entry after its equals, so hooks of the same phase and order run in the
  // order they were added.
  auto it = std::upper_bound(hooks.begin(), hooks.end(), e, [](const HookEntry& a, const HookEntry& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  hooks.insert(it, std::move(e));
  return id;
}

void Engine::removeHook(int id) {
  std::erase_if(hooks, [&](const HookEntry& h) { return h.id == id; });
}

void Engine::setSimulated(bool simulated) { Time::setSimulated(simulated); }

void Engine::frame(double dt) {
  Time::beginFrame(dt);
  // Old notes must go before any phase runs, since the code of this frame makes its own.
  Due::beginFrame();
  Input::beginFrame();
  // A scene asked for during the last frame is built now, so its components
  // start, update and lay out before the first frame that shows it: no frame
  // ever presents a freshly built scene in its templates' unfilled state.
  SceneManager::processPendingLoad();
  runPhase(Phase::Input);
  runPhase(Phase::Messages);
  runPhase(Phase::Http);
  runPhase(Phase::Update);
  World::updateAll();
  runPhase(Phase::Routines);
  Routines::tick();
  runPhase(Phase::Tweens);
  World::lateUpdateAll();
  runPhase(Phase::Late);
  if (!delayed.empty()) {
    // The small allowance absorbs rounding in summed frame times; without it a call due exactly
    // now could slip to the next frame.
    double now = Time::timePrecise() + 1e-7;
    std::vector<Delayed> due;
    std::erase_if(delayed, [&](Delayed& d) {
      if (d.at > now) return false;
      due.push_back(std::move(d));
      return true;
    });
    // Run only after leaving the list, because a call may itself use after() and grow it. What it
    // adds waits for the next frame, even with zero seconds.
    for (auto& d : due) d.fn();
  }
  // Taken out first, so a function that calls atEndOfFrame again is served next frame rather than
  // in this loop.
  auto eof = std::move(endOfFrame);
  endOfFrame.clear();
  for (auto& fn : eof) fn();
  World::flushDestroyed();
  runPhase(Phase::Render);
}

void Engine::advance(double seconds) {
  const double dt = 1.0 / 60.0;
  // Rounds to whole frames: 0.1 s gives 6, and less than 1/120 s gives none.
  long frames = long(seconds * 60.0 + 0.5);
  for (long i = 0; i < frames && !quitRequested(); ++i) frame(dt);
}

int Engine::targetFrameRate() { return fps; }
void Engine::setTargetFrameRate(int f) { fps = f > 0 ? f : 60; }

void Engine::requestQuit() { quitting = true; }
bool Engine::quitRequested() { return quitting || quitsignals::received() != 0; }

void Engine::shutdown() {
  // Comes first, while the nodes and routines still exist.
  World::applicationQuit();
  Routines::clear();
  World::clear();
  delayed.clear();
  endOfFrame.clear();
}

void Engine::reset() {
  Routines::clear();
  World::clear();
  delayed.clear();
  endOfFrame.clear();
  Input::reset();
  Time::reset();
  Due::beginFrame();  // a note of the run before names a moment of its clock
  quitting = false;
  quitsignals::clear();
  // Last, so the reset hooks find the world, input and clock already put back.
  for (auto& fn : resetHooks) fn();
}

void Engine::addResetHook(Hook hook) { resetHooks.push_back(std::move(hook)); }

void Engine::atEndOfFrame(Hook fn) { endOfFrame.push_back(std::move(fn)); }

void Engine::after(double seconds, Hook fn) {
  // Registered once, at the first call. It reads the list anew each time it is asked, so entries
  // that ran or were cleared need no further notice.
  static const int source = Due::addSource([] {
    double best = Due::kNever;
    for (const auto& d : delayed) best = std::min(best, d.at);
    return best;
  });
  (void)source;
  delayed.push_back({Time::timePrecise() + seconds, std::move(fn)});
}

}  // namespace engine
