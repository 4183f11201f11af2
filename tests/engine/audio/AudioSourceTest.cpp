/*
 * Plays clips through the real mixer on a dummy output, so no sound device is needed. The output
 * and the clip cache are shared by the whole process, so the fixture clears the cache and opens
 * the output before each test and closes it afterwards. Tests load clips by content path, give
 * them to sources and read back state, volume and counts.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"

using namespace engine::audio;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clips::clear();  // counts and caches start from nothing, whatever ran before
    ASSERT_TRUE(ensureOpen()) << "the dummy audio driver should open";
  }
  void TearDown() override { close(); }
};

TEST_F(AudioTest, RunsTheRealMixerOnTheDummyDriver) { EXPECT_EQ(driverName(), "dummy"); }

TEST_F(AudioTest, AClosedOutputOpensAgainWithNothingPaused) {
  setGlobalPause(true);
  // Closing has to clear the pause by itself; the second check shows that reopening doesn't bring
  // it back.
  close();
  EXPECT_FALSE(globalPause());
  ASSERT_TRUE(ensureOpen());
  EXPECT_FALSE(globalPause());
}

TEST_F(AudioTest, ClipsAreReadOnceAndKept) {
  ClipPtr a = Clips::load("Music/click");
  ASSERT_TRUE(a);
  EXPECT_NE(a->chunk(), nullptr);
  EXPECT_GT(a->lengthSeconds(), 0.0);
  // Compares pointers: the second load hands out the same object.
  EXPECT_EQ(Clips::load("Music/click"), a);
  EXPECT_EQ(Clips::diskReads(), 1);
}

TEST_F(AudioTest, MissingOrEscapingPathsGiveNoClip) {
  for (const char* path : {"Music/nothing-here", "", "../content/Music/click", "/etc/passwd"}) {
    EXPECT_EQ(Clips::load(path), nullptr) << path;
  }
  EXPECT_EQ(Clips::diskReads(), 0);
}

TEST_F(AudioTest, MuteSilencesWithoutStopping) {
  AudioSource s;
  s.setClip(Clips::load("Music/bg"));
  s.setLoop(true);
  s.play();
  ASSERT_TRUE(s.isPlaying());
  s.setMute(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.effectiveVolume(), 0.0f);
  s.setMute(false);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.playCount(), 1) << "unmuting does not restart";
  EXPECT_EQ(s.effectiveVolume(), 1.0f);
}

TEST_F(AudioTest, StopAndClipChangesEndPlayback) {
  AudioSource s;
  s.play();  // no clip: nothing
  EXPECT_FALSE(s.isPlaying());
  s.setClip(Clips::load("Music/bg"));
  s.play();
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  // Played again first, so that the silence below comes from the clip change and not from the
  // earlier stop.
  s.play();
  s.setClip(Clips::load("Music/success"));
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, SourcesHaveTheirOwnChannels) {
  AudioSource a, b;
  a.setClip(Clips::load("Music/bg"));
  b.setClip(Clips::load("Music/bg"));
  a.play();
  b.play();
  // Both sources hold the same cached clip, so stopping by clip instead of by channel would
  // silence b too.
  a.stop();
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
}
