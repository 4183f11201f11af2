#pragma once
// Background music and sound effects, the music / sound / vibration switches
// (kept in the preference store) and the device's standard vibration.
// Effects play on a ring of 8 players: a new effect takes the next player in
// turn, cutting off whatever that player still played.
#include <array>
#include <memory>
#include <string>

#include "game/core/SceneSingleton.h"

namespace engine::audio {
class AudioSource;
}

class MusicManager : public SceneSingleton<MusicManager> {
 public:
  static constexpr int MAX_SOUNDS = 8;

  MusicManager();
  ~MusicManager() override;

  int music_muted = 0;
  int sound_muted = 0;
  int vibrate_mute = 0;
  std::unique_ptr<engine::audio::AudioSource> music;
  std::array<std::unique_ptr<engine::audio::AudioSource>, MAX_SOUNDS> sounds;
  int now_soundid = 0;
  int MergeSoundId = 0;  // not used by the game

  void start() override;
  // Start-up: screen kept awake, switches read, players made, music started.
  // Runs once; the operations below run it first if the object has not
  // started yet.
  void init();

  void play_music(const std::string& url, bool loop);
  // Answers the index of the player used.
  int play_sound(const std::string& url, bool loop, float Volum);
  void stop_sound(int soundid);
  void stop_music();
  void stop_all_sounds();
  void PlayStopMusic();  // plays the music again if it still has a clip
  void StopPlayMusic();  // stops it; the clip stays

  void set_music_mute(bool mute);
  void set_sound_mute(bool mute);
  bool musicMuted() const { return music_muted == 1; }
  bool soundMuted() const { return sound_muted == 1; }

  void StartVibrate();
  void SetVibrateState(bool mute);

  void playBg();
  void playClickBtnSound();
  void playhbSound();
  void playgethbSound();
  void playRightSound();
  void playwrongSound();
  void playVectorSound();

 private:
  bool inited_ = false;
};
