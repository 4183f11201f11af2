// What a player hears, listened to in the audio output itself (SDL's disk
// driver writes it to a file): the music from the start of the game, and a
// snap, a red packet and the flight's arrival at their moments, each from
// silence (the music switched off) to sound.
#include <gtest/gtest.h>

#include "../puzzle/BoardFixture.h"
#include "../screens/RewardFixture.h"
#include "../screens/ScreenFixture.h"
#include "engine/core/SceneManager.h"
#include "game/core/MusicManager.h"
#include "game/screens/HBFLY.h"
#include "game/startup/LoadManager.h"
#include "support/DiskAudio.h"

using testsupport::DiskAudio;
using testsupport::kSilence;

namespace {

// Seconds of output looked at after a moment: the effects last 0.4 s and more.
constexpr double kWindow = 0.3;
// Seconds of output in which a sound due a moment after a mark is looked for:
// the frames up to it take real time, and the output runs on meanwhile.
constexpr double kHeardWithin = 1.0;
// How long the desktop SDK's full-screen ad stand-in stays up.
constexpr double kAdSeconds = 2.0;

class MusicOutputTest : public ScreenFixture {
 protected:
  DiskAudio audio;
};

TEST_F(MusicOutputTest, TheMusicStartsWithTheGameAndIsTheSoundThatPlays) {
  ASSERT_TRUE(audio.open()) << "SDL's disk audio driver";
  ASSERT_TRUE(audio.waitForQuiet()) << "nothing plays before the game";
  ASSERT_TRUE(loadScene(0));
  ASSERT_TRUE(runUntil([] { return engine::SceneManager::activeScene() == 1 && !LoadManager::Registered(); }));
  EXPECT_GT(audio.loudness(audio.written(), kWindow), 0.02) << "the music plays on the game screen";
  MusicManager::This()->set_music_mute(true);
  EXPECT_TRUE(audio.waitForQuiet()) << "what played was the music";
  MusicManager::This()->set_music_mute(false);
  EXPECT_GT(audio.loudness(audio.written(), kWindow), 0.02) << "and it plays on where it was";
}

class SnapOutputTest : public boardtest::BoardTest {
 protected:
  DiskAudio audio;
};

TEST_F(SnapOutputTest, APieceDroppedRightOrWrongIsHeardWhenItLands) {
  ASSERT_TRUE(audio.open());
  makeBoard({});
  MusicManager::This()->set_music_mute(true);
  struct Case {
    int piece;
    float x;
    const char* what;
  } cases[] = {{0, 0, "on its place"}, {2, 4 * boardtest::G, "on another's place"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(audio.waitForQuiet()) << c.what;
    const long before = audio.written();
    drop(c.piece, c.x, 0);
    EXPECT_GT(audio.loudness(before, kWindow), 0.01) << c.what;
  }
}

class RewardOutputTest : public testsupport::RewardFixture {
 protected:
  void beforeScene() override { UserData::LevelNum = 2; }
  DiskAudio audio;
};

TEST_F(RewardOutputTest, TheRedPacketSoundsOnceItsAdIsOverAndItsMultipliedMoneyWhenItLands) {
  ASSERT_TRUE(audio.open());
  MusicManager::This()->set_music_mute(true);
  ASSERT_TRUE(audio.waitForQuiet());

  // The packet opens under its interstitial: the game's audio holds while
  // the ad plays and the packet is heard when the player sees it.
  hb()->ShowPassLevelHb();
  frame();
  ASSERT_EQ(adsOpened("extra_win"), 1);
  advance(kAdSeconds - 0.15);
  EXPECT_TRUE(audio.waitForQuiet()) << "the ad holds the packet's sound";
  const long adEnds = audio.written();
  advance(0.3);
  EXPECT_GT(audio.loudest(adEnds, kHeardWithin), 0.01) << "the packet, once its ad is over";

  // Taken multiplied after its video: the money flies to the balance and
  // chimes when it lands.
  ASSERT_TRUE(shown(hb()->MoreReceiveBtn));
  tap(hb()->MoreReceiveBtn->node());
  advance(2.2);  // the video
  std::string paid;
  for (int k = 0; k < 180 && paid.empty(); ++k) {  // the level's upload answers first
    frame();
    paid = takeReward();
  }
  ASSERT_FALSE(paid.empty());
  const float flight = HBFLY::kBurstSeconds + HBFLY::kFlySeconds;
  advance(flight - 0.15);
  ASSERT_TRUE(audio.waitForQuiet()) << "nothing sounds while the packets fly";
  const long lands = audio.written();
  advance(0.3);
  EXPECT_GT(audio.loudest(lands, kHeardWithin), 0.01) << "the packets land on the balance";
}

}  // namespace
