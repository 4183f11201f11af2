#pragma once
// One audio player: a clip, looping, volume and mute, on a mixer channel of
// its own. Muting silences the source without stopping it, so unmuting lets
// it be heard again where it has got to.
#include "engine/audio/AudioClip.h"

namespace engine::audio {

class AudioSource {
 public:
  AudioSource();
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Setting another clip stops the one playing.
  void setClip(ClipPtr clip);
  const ClipPtr& clip() const { return clip_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }
  void setVolume(float volume);
  float volume() const { return volume_; }
  void setMute(bool mute);
  bool mute() const { return mute_; }

  // Plays the clip from its start, cutting off whatever was playing.
  // Without a clip nothing happens.
  void play();
  void stop();
  bool isPlaying() const;
  // Times play() started the clip (to tell a restart from playing on).
  int playCount() const { return plays_; }
  // The volume the mixer applies now (0 when muted), 0..1.
  float effectiveVolume() const;

 private:
  void applyVolume() const;
  int channel_ = -1;
  ClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool playing_ = false;  // as last set; the mixer says when a clip ran out
  int plays_ = 0;
};

}  // namespace engine::audio
