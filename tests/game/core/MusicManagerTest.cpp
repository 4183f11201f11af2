/*
 * Runs MusicManager on a preference store in a scratch directory and checks its players, its
 * stored mute switches and its vibration. A log hook gathers the error-level messages, and a
 * global counter tells how often the device would have vibrated. Each test calls manager() once,
 * after any stored value it wants the start-up to find.
 */
#include "game/core/MusicManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/media/Haptics.h"
#include "engine/media/ScreenAwake.h"
#include "engine/store/PrefStore.h"
#include "support/ScratchDir.h"

class MusicManagerTest : public ::testing::Test {
 protected:
  testsupport::ScratchDir dir;
  // Declared after dir, so the store is closed before its directory goes.
  engine::PrefStore store{dir.file("prefs.db")};
  std::vector<std::string> errors;
  int hook = 0;

  void SetUp() override {
    engine::PrefStore::setCurrent(&store);
    // The vibration count is global and would otherwise carry over from an earlier test.
    engine::haptics::resetCounts();
    hook = engine::log::addHook([this](engine::log::Level level, const std::string& m) {
      // The manager reports its mute state at error level, so these messages are expected output
      // here, not failures.
      if (level == engine::log::Level::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture and must not outlive it.
    engine::log::removeHook(hook);
    engine::PrefStore::setCurrent(nullptr);
  }
  // The store must be current by now, since start-up takes the mute state from it.
  MusicManager& manager() {
    MusicManager* m = MusicManager::This();
    m->init();
    return *m;
  }
};

TEST_F(MusicManagerTest, StartUpKeepsTheScreenAwakeAndLoopsTheBackgroundMusic) {
  MusicManager& m = manager();
  EXPECT_TRUE(engine::screen::keepAwake());
  ASSERT_TRUE(m.music->clip());
  EXPECT_EQ(m.music->clip()->path(), "Music/bg");
  EXPECT_TRUE(m.music->loop());
  EXPECT_TRUE(m.music->isPlaying());
  EXPECT_FALSE(m.music->mute());
  EXPECT_EQ(errors, (std::vector<std::string>{"mu:False"}));
}

TEST_F(MusicManagerTest, EffectsTakeTheRingInTurnAndTheNinthCutsOffTheFirst) {
  MusicManager& m = manager();
  std::vector<int> ids;
  for (int i = 0; i < 8; ++i) ids.push_back(m.play_sound("Music/success", false, 1));
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  const int firstPlays = m.sounds[0]->playCount();
  // The eight players are used up, so the ring is back at player 0, which drops its clip for the
  // new one.
  EXPECT_EQ(m.play_sound("Music/bg", false, 0.5f), 0);
  EXPECT_EQ(m.sounds[0]->clip()->path(), "Music/bg");
  EXPECT_EQ(m.sounds[0]->playCount(), firstPlays + 1);
  EXPECT_FLOAT_EQ(m.sounds[0]->volume(), 0.5f);
  for (int i = 1; i < 8; ++i) {
    EXPECT_EQ(m.sounds[i]->clip()->path(), "Music/success") << i;
    EXPECT_TRUE(m.sounds[i]->isPlaying()) << i;
  }
  EXPECT_EQ(m.play_sound("Music/click", false, 1), 1);
  // now_soundid is the player to be used next: ten plays on a ring of eight leave it at 2.
  EXPECT_EQ(m.now_soundid, 2);
}

TEST_F(MusicManagerTest, ClipsComeFromTheCacheAfterTheFirstPlay) {
  MusicManager& m = manager();
  m.playClickBtnSound();
  // Start-up has loaded the background music and the first click its own clip, so nothing below
  // needs the disk.
  const int reads = engine::audio::Clips::diskReads();
  for (int i = 0; i < 20; ++i) m.playClickBtnSound();
  m.playBg();
  EXPECT_EQ(engine::audio::Clips::diskReads(), reads);
}

TEST_F(MusicManagerTest, StopsClearClipsAndIgnoreUnknownPlayers) {
  MusicManager& m = manager();
  int id = m.play_sound("Music/success", true, 1);
  // -1 and 8 lie just outside the players 0 to 7 and must not touch any of them.
  m.stop_sound(-1);
  m.stop_sound(8);
  EXPECT_TRUE(m.sounds[id]->isPlaying());
  m.stop_sound(id);
  EXPECT_FALSE(m.sounds[id]->isPlaying());
  EXPECT_EQ(m.sounds[id]->clip(), nullptr);

  // This stop keeps the clip, so PlayStopMusic can start it again; stop_music further down drops
  // it.
  m.StopPlayMusic();
  EXPECT_FALSE(m.music->isPlaying());
  m.PlayStopMusic();
  EXPECT_TRUE(m.music->isPlaying());
  m.stop_music();
  m.PlayStopMusic();  // no clip left: stays silent
  EXPECT_FALSE(m.music->isPlaying());
}

TEST_F(MusicManagerTest, SoundMuteIsWrittenOnlyWhenItChanges) {
  MusicManager& m = manager();
  m.set_sound_mute(true);
  EXPECT_EQ(store.getInt("sound_muted", -1), 1);
  for (auto& s : m.sounds) EXPECT_TRUE(s->mute());
  store.setInt("sound_muted", 7);  // a second write would overwrite this
  m.set_sound_mute(true);
  EXPECT_EQ(store.getInt("sound_muted", -1), 7);
  EXPECT_TRUE(m.soundMuted());
}

TEST_F(MusicManagerTest, MusicMuteLogsAndSilencesWithoutStopping) {
  MusicManager& m = manager();
  // Drops the message from start-up so that only those of the switch are compared.
  errors.clear();
  m.set_music_mute(true);
  // The second message still carries 0, the state from before the switch.
  EXPECT_EQ(errors, (std::vector<std::string>{"mute:True", "this.music_muted:0"}));
  EXPECT_EQ(store.getInt("music_muted", -1), 1);
  EXPECT_TRUE(m.music->isPlaying());
  // Muting acts on the volume alone; the music runs on unheard.
  EXPECT_EQ(m.music->effectiveVolume(), 0.0f);
  EXPECT_TRUE(m.musicMuted());
}

TEST_F(MusicManagerTest, StoredMusicMuteStartsSilentMusicThatUnmutingResumes) {
  store.setInt("music_muted", 1);
  MusicManager& m = manager();
  EXPECT_EQ(errors, (std::vector<std::string>{"mu:True"}));
  EXPECT_TRUE(m.music->isPlaying());
  EXPECT_TRUE(m.music->mute());
  // Music that starts muted is already playing, so unmuting must not add to this count.
  const int plays = m.music->playCount();
  m.set_music_mute(false);
  EXPECT_TRUE(m.music->isPlaying());
  EXPECT_FALSE(m.music->mute());
  EXPECT_EQ(m.music->playCount(), plays) << "resumes where it is, not from the start";
  EXPECT_EQ(store.getInt("music_muted", -1), 0);
}

TEST_F(MusicManagerTest, VibrationSwitch) {
  MusicManager& m = manager();
  m.StartVibrate();
  EXPECT_EQ(engine::haptics::vibrateCount(), 1);
  m.SetVibrateState(true);  // switching off still gives one vibration
  EXPECT_EQ(store.getInt("Vibrate_muted", -1), 1);
  EXPECT_EQ(engine::haptics::vibrateCount(), 2);
  // Vibration is muted now, so this call adds nothing and the count stays at 2.
  m.StartVibrate();
  m.SetVibrateState(true);  // no change: no write, no vibration
  EXPECT_EQ(engine::haptics::vibrateCount(), 2);
  // Switching back on vibrates once as well, which makes 3.
  m.SetVibrateState(false);
  EXPECT_EQ(engine::haptics::vibrateCount(), 3);
  EXPECT_EQ(store.getInt("Vibrate_muted", -1), 0);
}
