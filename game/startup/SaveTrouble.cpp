#include "game/startup/SaveTrouble.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/store/PrefStore.h"
#include "game/core/Debug_ger.h"
#include "game/core/GameRun.h"
#include "game/startup/GameContral.h"

namespace SaveTrouble {

namespace {
// This run's watch of its store; it ends with the run at the latest.
struct Watching {
  engine::PrefStore* store = nullptr;
  int hook = 0;
  bool showing = false;
  double nextTry = 0;
  ~Watching() {
    if (hook) engine::Engine::removeHook(hook);
    if (store) store->setTroubleListener({});
  }
};
Watching& watching() { return GameRun::current().get<Watching>(); }

void tell(bool unsaved, const std::string& reason) {
  Watching& w = watching();
  if (unsaved == w.showing) return;
  w.showing = unsaved;
  if (unsaved) {
    Debug_ger::LogError(std::string(kTip) + " (" + reason + ")");
    if (GameContral* gc = GameContral::Registered()) gc->ShowTips(kTip);
  } else {
    Debug_ger::Log(kSavedAgain);
    if (GameContral* gc = GameContral::Registered()) gc->ShowTips(kSavedAgain);
  }
}
}  // namespace

void Watch(engine::PrefStore& store) {
  Stop();
  Watching& w = watching();
  w.store = &store;
  w.nextTry = engine::Time::uptimePrecise() + kRetrySeconds;
  store.setTroubleListener(tell);
  w.hook = engine::Engine::addHook(engine::Phase::Late, [] {
    Watching& w = watching();
    if (!w.store || !w.store->hasUnsaved() || engine::Time::uptimePrecise() < w.nextTry) return;
    w.nextTry = engine::Time::uptimePrecise() + kRetrySeconds;
    w.store->retry();
  });
}

void Stop() { GameRun::current().drop<Watching>(); }

bool Showing() { return watching().showing; }

}  // namespace SaveTrouble
