#include "game/core/GameRun.h"

#include <atomic>

#include "game/cash/HongbaoSender.h"
#include "game/cash/Location.h"
#include "game/cash/NetServe.h"
#include "game/core/NetTime.h"
#include "game/core/ResourcesLoad.h"
#include "game/core/UserData.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/DevTools.h"
#include "game/puzzle/Game.h"
#include "game/sdk/ad/AD.h"
#include "game/sdk/extend/Sound.h"

namespace {

GameRun* top = nullptr;

// The game's public static run fields, back to their start values. A new
// public static field of the game gets its reset here.
void ResetStaticRunFields() {
  UserData::ResetRunFields();
  AD::ResetRunFields();
  Zt::Extend::Sound::ResetRunFields();
  ResourcesLoad::ResetRunFields();
  NetTime::ResetRunFields();
  Game::afterVictory = nullptr;
  HongbaoSender::isTest = false;
  Location::ResetRunFields();
  NetServe::_local = false;
  DebugManager::ResetRunState();
  DevTools::SetPresent(std::nullopt);
}

}  // namespace

GameRun::GameRun() : previous_(top) {
  top = this;
  ResetStaticRunFields();
}

GameRun::~GameRun() {
  clearHeld();
  ResetStaticRunFields();
  if (top == this) top = previous_;
}

GameRun& GameRun::current() {
  if (top) return *top;
  // Outside any run (benchmarks, tools): one for the process, never ended,
  // so that nothing dying at exit finds it gone.
  static GameRun* const process = new GameRun();  // (deliberately never deleted)
  return *process;
}

GameRun* GameRun::active() { return top; }

void GameRun::reset() {
  clearHeld();
  ResetStaticRunFields();
}

std::size_t GameRun::nextSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void GameRun::dropSlot(std::size_t slot) {
  std::shared_ptr<void> dying;
  {
    std::lock_guard lock(lock_);
    if (slot >= held_.size() || !held_[slot]) return;
    dying = std::move(held_[slot]);
    std::erase(order_, slot);
  }
  // Destroyed outside the table: its destructor may ask the run for others
  // (and finds itself gone).
  dying.reset();
}

void GameRun::clearHeld() {
  // Newest first; a destructor that makes something new is answered too.
  for (;;) {
    std::size_t slot;
    {
      std::lock_guard lock(lock_);
      if (order_.empty()) break;
      slot = order_.back();
    }
    dropSlot(slot);
  }
}
