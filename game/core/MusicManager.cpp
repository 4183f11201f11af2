/*
 * Plays one music track and short effects, and applies the stored mute and vibration switches.
 * Calls that play, stop or set a switch go through init first, so they work before the object has
 * started. Effects share a ring of players that now_soundid walks round. The setters keep the
 * fields, the players and the stored values in step, so writing the public fields directly would
 * leave the players and the store behind.
 */
#include "game/core/MusicManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/media/Haptics.h"
#include "engine/media/ScreenAwake.h"
#include "engine/store/PrefStore.h"
#include "game/core/Debug_ger.h"
#include "game/core/PrefKeys.h"

namespace {

const char* boolText(bool b) { return b ? "True" : "False"; }

// The switches go to the store directly, without the flush-everything
// facade: they are not worth a full flush each.
int readSwitch(const char* key) {
  engine::PrefStore* store = engine::PrefStore::current();
  return store ? store->getInt(key, 0) : 0;
}

void writeSwitch(const char* key, int value) {
  if (engine::PrefStore* store = engine::PrefStore::current()) {
    store->setInt(key, value);
  } else {
    Debug_ger::LogWarning(std::string("MusicManager: no preference store, ") + key + " not kept");
  }
}

}  // namespace

MusicManager::MusicManager() = default;
MusicManager::~MusicManager() = default;

void MusicManager::start() { init(); }

void MusicManager::init() {
  // The flag is set before the work because playBg, at the end of init, calls init again, as does
  // play_music. Set any later, it would let them recurse without end.
  if (inited_) return;
  inited_ = true;
  engine::screen::setKeepAwake(true);
  music_muted = readSwitch(PrefKeys::music_muted);
  sound_muted = readSwitch(PrefKeys::sound_muted);
  vibrate_mute = readSwitch(PrefKeys::Vibrate_muted);

  // The players must exist and have their mute state before playBg uses the music player, so muted
  // music is not heard at start-up.
  music = std::make_unique<engine::audio::AudioSource>();
  music->setMute(music_muted == 1);
  Debug_ger::LogError(std::string("mu:") + boolText(music->mute()));
  for (auto& s : sounds) {
    s = std::make_unique<engine::audio::AudioSource>();
    s->setMute(sound_muted == 1);
  }
  playBg();
}

void MusicManager::play_music(const std::string& url, bool loop) {
  init();
  music->setClip(engine::audio::Clips::load(url));
  music->setLoop(loop);
  music->play();
}

// The index answered refers to a player, not to the effect itself. After player 7 the ring returns
// to 0, and eight calls later the same index belongs to another effect, which stop_sound would
// then stop.
int MusicManager::play_sound(const std::string& url, bool loop, float Volum) {
  init();
  const int id = now_soundid;
  engine::audio::AudioSource& s = *sounds[static_cast<size_t>(id)];
  s.stop();  // the player's earlier effect is cut off even when the clip is the same
  s.setClip(engine::audio::Clips::load(url));
  s.setLoop(loop);
  s.play();
  // Set on each call, since the player may still have the volume of the effect it played before.
  s.setVolume(Volum);
  now_soundid = (now_soundid + 1) % MAX_SOUNDS;
  return id;
}

// Indexes outside 0 to 7 are ignored, even before init runs.
void MusicManager::stop_sound(int soundid) {
  if (soundid < 0 || soundid >= MAX_SOUNDS) return;
  init();
  sounds[static_cast<size_t>(soundid)]->stop();
  sounds[static_cast<size_t>(soundid)]->setClip(nullptr);
}

// Drops the clip as well, so PlayStopMusic has nothing to resume until play_music sets a new one.
// Use StopPlayMusic for a pause that can be undone.
void MusicManager::stop_music() {
  init();
  music->stop();
  music->setClip(nullptr);
}

void MusicManager::stop_all_sounds() {
  init();
  for (auto& s : sounds) {
    s->stop();
    s->setClip(nullptr);
  }
}

void MusicManager::PlayStopMusic() {
  init();
  if (music->clip()) music->play();
}

void MusicManager::StopPlayMusic() {
  init();
  music->stop();
}

void MusicManager::set_music_mute(bool mute) {
  init();
  Debug_ger::LogError(std::string("mute:") + boolText(mute));
  Debug_ger::LogError("this.music_muted:" + std::to_string(readSwitch(PrefKeys::music_muted)));
  // Setting the state already in force changes neither the player nor the store.
  if (mute == musicMuted()) return;
  music_muted = mute ? 1 : 0;
  music->setMute(mute);
  writeSwitch(PrefKeys::music_muted, music_muted);
}

void MusicManager::set_sound_mute(bool mute) {
  init();
  if (mute == soundMuted()) return;
  sound_muted = mute ? 1 : 0;
  // All players are switched, including idle ones, because play_sound does not set the mute state
  // itself.
  for (auto& s : sounds) s->setMute(mute);
  writeSwitch(PrefKeys::sound_muted, sound_muted);
}

void MusicManager::StartVibrate() {
  init();
  if (vibrate_mute == 1) return;
  engine::haptics::vibrate();
}

void MusicManager::SetVibrateState(bool mute) {
  init();
  // Only the value 1 counts as muted, so both sides are compared as booleans.
  if ((vibrate_mute == 1) == mute) return;
  vibrate_mute = mute ? 1 : 0;
  writeSwitch(PrefKeys::Vibrate_muted, vibrate_mute);
  engine::haptics::vibrate();  // also when switching vibration off: the player feels the switch
}

void MusicManager::playBg() {
  init();
  music->stop();
  play_music("Music/bg", true);
}

void MusicManager::playClickBtnSound() { play_sound("Music/click", false, 1); }
void MusicManager::playhbSound() { play_sound("Music/hb", false, 1); }
void MusicManager::playgethbSound() { play_sound("Music/gethb", false, 1); }
void MusicManager::playRightSound() { play_sound("Music/block_correct-rev", false, 1); }
void MusicManager::playwrongSound() { play_sound("Music/block_wrong-rev", false, 1); }
void MusicManager::playVectorSound() { play_sound("Music/success", false, 1); }
