#include "game/sdk/extend/Sound.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "game/core/GameRun.h"

namespace Zt::Extend {

namespace {
// This run's audio hooks and the positions that hold a mute.
struct SoundState {
  std::function<bool()> getHook;
  std::function<void(bool)> setHook;
  std::vector<std::string> holders;
  // A run that ends while an ad holds the game's audio lifts the hold, so
  // the next run does not start silent.
  ~SoundState() {
    if (!holders.empty() && !setHook) engine::audio::setGlobalPause(false);
  }
};
SoundState& state() { return GameRun::current().get<SoundState>(); }
}  // namespace

bool Sound::AudioPaused() {
  auto& s = state();
  return s.getHook ? s.getHook() : engine::audio::globalPause();
}

void Sound::SetAudioPaused(bool paused) {
  auto& s = state();
  if (s.setHook) s.setHook(paused);
  else engine::audio::setGlobalPause(paused);
}

void Sound::SetAudioPauseHooks(std::function<bool()> get, std::function<void(bool)> set) {
  auto& s = state();
  s.getHook = std::move(get);
  s.setHook = std::move(set);
}

void Sound::SoundMute(const std::string& holder) {
  auto& holders = state().holders;
  if (std::find(holders.begin(), holders.end(), holder) != holders.end()) return;  // already muted for it
  if (holders.empty()) audioListennerPause = AudioPaused();
  holders.push_back(holder);
  SetAudioPaused(true);
  engine::log::info("Sound: game audio paused for an ad");
}

void Sound::SoundOpen(const std::string& holder) {
  auto& holders = state().holders;
  auto it = std::find(holders.begin(), holders.end(), holder);
  if (it == holders.end()) return;
  holders.erase(it);
  if (holders.empty()) SetAudioPaused(audioListennerPause);
}

bool Sound::IsMutedForAd() { return !state().holders.empty(); }

void Sound::ResetRunFields() {
  audioListennerPause = false;
  audioSources.clear();
}

}  // namespace Zt::Extend
