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
  bool showing = false;     // values wait to be saved
  bool unreadable = false;  // the file's values are unknown
  double nextTry = 0;
  ~Watching() {
    if (hook) engine::Engine::removeHook(hook);
    if (store) store->setTroubleListener({});
  }
};
Watching& watching() { return GameRun::current().get<Watching>(); }

void showTip(const char* tip) {
  if (GameContral* gc = GameContral::Registered()) gc->ShowTips(tip);
}

// Says when the file cannot be read, and when it can again.
void tellReading(Watching& w) {
  const bool unreadable = w.store && !w.store->readable();
  if (unreadable) {
    if (!w.unreadable) Debug_ger::LogError(std::string(kReadTip) + " (" + w.store->unsavedReason() + ")");
    showTip(kReadTip);  // again at every try: it stays in sight while the game waits
  } else if (w.unreadable) {
    Debug_ger::Log(kReadAgain);
    // Read again but not yet taking writes: what matters now is that nothing is lost.
    showTip(w.store && w.store->hasUnsaved() ? kTip : kReadAgain);
  }
  w.unreadable = unreadable;
}

void tell(bool unsaved, const std::string& reason) {
  Watching& w = watching();
  if (w.store && !w.store->readable()) {
    w.showing = unsaved;
    tellReading(w);
    return;
  }
  if (unsaved == w.showing) return;
  w.showing = unsaved;
  if (unsaved) {
    Debug_ger::LogError(std::string(kTip) + " (" + reason + ")");
    showTip(kTip);
  } else {
    Debug_ger::Log(kSavedAgain);
    if (!w.unreadable) showTip(kSavedAgain);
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
    if (w.unreadable || !w.store->readable()) tellReading(w);
  });
}

void Stop() { GameRun::current().drop<Watching>(); }

bool Showing() { return watching().showing || watching().unreadable; }

}  // namespace SaveTrouble
