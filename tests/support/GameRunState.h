#pragma once
// Puts the game's process-wide run state back to the start of a run: the
// scheduler's keys, the level manager, the player record's run-only fields,
// the recorded analytics events and the clock's endpoints. Scene objects
// (and with them the scene singletons) go with engine::Engine::reset().
#include "engine/core/DeviceClock.h"
#include "game/core/NetTime.h"
#include "game/core/Timer.h"
#include "game/core/UserData.h"
#include "game/puzzle/LevelManager.h"
#include "game/sdk/MD.h"
#include "game/sdk/MdRecorder.h"

namespace testsupport {

inline void resetGameRunState() {
  Timer::Reset();
  LevelManager::ResetInstance();
  UserData::ResetRunFields();
  MdRecorder::clear();
  MD::SetSender(nullptr);
  NetTime::UseConfiguredDateUrls();
}

}  // namespace testsupport
