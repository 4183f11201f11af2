#include "game/sdk/extend/Sound.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace Zt::Extend {

namespace {
std::function<bool()> getHook;
std::function<void(bool)> setHook;
}  // namespace

bool Sound::AudioPaused() { return getHook ? getHook() : engine::audio::globalPause(); }

void Sound::SetAudioPaused(bool paused) {
  if (setHook) setHook(paused);
  else engine::audio::setGlobalPause(paused);
}

void Sound::SetAudioPauseHooks(std::function<bool()> get, std::function<void(bool)> set) {
  getHook = std::move(get);
  setHook = std::move(set);
}

void Sound::SoundMute() {
  audioListennerPause = AudioPaused();
  SetAudioPaused(true);
  engine::log::info("Sound: game audio paused for an ad");
}

void Sound::SoundOpen() { SetAudioPaused(audioListennerPause); }

}  // namespace Zt::Extend
