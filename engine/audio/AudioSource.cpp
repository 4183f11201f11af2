/*
 * Plays clips, giving each source a mixer channel number for its whole life. The numbers come from
 * a shared table that works with the output closed too; the mixer's own channels are made to match
 * once it is open. A source keeps its state itself and passes it on to the mixer when there is
 * one, so a silent run behaves the same to its caller.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/MixerChannels.h"

namespace engine::audio {
namespace detail {
namespace {
std::vector<bool> used;
}

int takeChannel() {
  // The lowest free number is reused before the table grows: with 0 and 2 taken and 1 given back,
  // the next source gets 1.
  auto it = std::find(used.begin(), used.end(), false);
  int channel = static_cast<int>(it - used.begin());
  if (it == used.end()) used.push_back(true);
  else *it = true;
  allocateChannels();
  return channel;
}

void giveBackChannel(int channel) {
  if (channel >= 0 && channel < static_cast<int>(used.size())) used[static_cast<size_t>(channel)] = false;
}

void allocateChannels() {
  // Asking for -1 channels changes nothing and returns the current count. The count is only raised
  // here, since lowering it would cut off channels in use.
  if (isOpen() && Mix_AllocateChannels(-1) < static_cast<int>(used.size())) {
    Mix_AllocateChannels(static_cast<int>(used.size()));
  }
}
}  // namespace detail

AudioSource::AudioSource() {
  ensureOpen();
  channel_ = detail::takeChannel();
}

AudioSource::~AudioSource() {
  // Halted before the number goes back, or the next source on this channel would find the old clip
  // still playing there.
  stop();
  detail::giveBackChannel(channel_);
}

void AudioSource::setClip(ClipPtr clip) {
  if (clip != clip_) stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  applyVolume();
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  applyVolume();
}

float AudioSource::effectiveVolume() const { return mute_ ? 0.0f : volume_; }

void AudioSource::applyVolume() const {
  // Maps 0..1 to SDL_mixer's 0..128, rounded to the nearest step: 0.7 gives 89.6 + 0.5, cut to 90.
  if (isOpen()) Mix_Volume(channel_, static_cast<int>(effectiveVolume() * MIX_MAX_VOLUME + 0.5f));
}

void AudioSource::play() {
  if (!clip_) return;
  ++plays_;
  playing_ = true;
  if (!isOpen() || !clip_->chunk()) return;
  // Volume belongs to the channel, which may still have an earlier source's level, or may have
  // missed a change made while the output was closed.
  applyVolume();
  Mix_PlayChannel(channel_, static_cast<Mix_Chunk*>(clip_->chunk()), loop_ ? -1 : 0);
}

void AudioSource::stop() {
  playing_ = false;
  if (isOpen() && channel_ >= 0) Mix_HaltChannel(channel_);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  // Mix_Playing() also counts a paused channel, so a source held by the global pause still reports
  // that it is playing.
  if (isOpen() && clip_ && clip_->chunk()) return Mix_Playing(channel_) != 0;
  return true;  // silent run: playing as far as the game can tell
}

}  // namespace engine::audio
