/*
 * Plays sample clips through a player component on a node that also carries an image, and checks
 * the events, texture and clock that result. Time is simulated and moves on only with engine
 * frames, while decoding needs real time, so the tests wait by running frames with short sleeps
 * between them. The usual path is to open a clip, run until an event has been recorded, then look
 * at the player. Events pile up in one list, which has to be cleared before the same event can be
 * awaited again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "support/ScratchDir.h"

using engine::media::VideoPlayer;

namespace {

// The generated sample clips: 320 x 180, 40 frames at 20 per second.
std::string sampleClip() {
  // The first content folder in which the file can be opened wins. An empty string means that no
  // folder has it.
  for (const auto& root : engine::paths::contentDirs()) {
    std::string f = root + "/sandbox/xyx/clip_0.mp4";
    if (std::ifstream(f)) return f;
  }
  return {};
}

// Holds one fresh node per test, with its image, its player and the events heard so far. The
// pointers are plain ones, for use only until the engine is reset in TearDown.
class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    node = engine::Node::create("Video");
    image = node->addComponent<engine::ui::Image>();
    player = node->addComponent<VideoPlayer>();
    // Registered before any clip is opened, so even an error reported from within OpenMedia is
    // recorded.
    player->addListener([this](VideoPlayer::Event e) { events.push_back(e); });
  }
  void TearDown() override {
    // The setting is static and would otherwise carry over into the next test.
    engine::Renderer::setDrawsNothing(false);
    engine::Engine::reset();
  }

  // Frames of simulated time with a moment of real time for the decoder.
  bool runUntil(const std::function<bool()>& done, double realSeconds = 10) {
    // The limit is in real time, since simulated time says nothing about a stuck decoder. The
    // condition is tested before the deadline, so one that already holds passes without a frame. A
    // timeout returns false, which the callers assert on.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine::Engine::frame();
    }
    return true;
  }
  // True if the event came at any time since the list was last cleared, not just in the latest
  // frame.
  bool told(VideoPlayer::Event e) const { return std::find(events.begin(), events.end(), e) != events.end(); }

  engine::Node* node = nullptr;
  engine::ui::Image* image = nullptr;
  VideoPlayer* player = nullptr;
  std::vector<VideoPlayer::Event> events;
};

}  // namespace

TEST_F(VideoPlayerTest, AClipPlaysIntoItsImageAndTellsItsStartAndEnd) {
  const std::string clip = sampleClip();
  ASSERT_FALSE(clip.empty());
  // A looping clip would never report that it finished.
  player->loop = false;
  ASSERT_TRUE(player->OpenMedia(clip));
  ASSERT_TRUE(runUntil([&] { return told(VideoPlayer::Event::Started); }));
  ASSERT_TRUE(player->texture());
  EXPECT_EQ(player->texture()->width(), 320);
  EXPECT_EQ(player->texture()->height(), 180);
  EXPECT_EQ(image->sprite->texture, player->texture());
  // Read after the start, when the first picture is in place. A higher number at the end shows
  // that the same texture was given new pictures.
  unsigned firstRevision = player->texture()->revision();
  ASSERT_TRUE(runUntil([&] { return told(VideoPlayer::Event::FinishedPlaying); }));
  EXPECT_GT(player->texture()->revision(), firstRevision) << "later frames replaced the first";
  // 40 frames at 20 per second last 2 s, and the last one begins at 1.95, so 1.9 leaves a little
  // slack.
  EXPECT_GE(player->playTime(), 1.9);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(std::count(events.begin(), events.end(), VideoPlayer::Event::Started), 1);
}

TEST_F(VideoPlayerTest, PausedPlaybackHoldsItsClockAndALoopingClipNeverEnds) {
  ASSERT_TRUE(player->OpenMedia(sampleClip()));
  ASSERT_TRUE(runUntil([&] { return told(VideoPlayer::Event::Started); }));
  player->Pause();
  double held = player->playTime();
  engine::Engine::advance(1);
  // Exact equality is meant: a whole simulated second passes and the paused clock must not move at
  // all.
  EXPECT_EQ(player->playTime(), held);
  player->Play();
  // Loop is left at its default here. The clock adds up over the rounds rather than starting
  // again, so 4.5 s falls in the third round.
  ASSERT_TRUE(runUntil([&] { return player->playTime() > 4.5; }));  // past the end of the 2 s clip
  EXPECT_FALSE(told(VideoPlayer::Event::FinishedPlaying));
  EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, AMissingOrDamagedFileIsAnErrorAndNothingIsShown) {
  testsupport::ScratchDir dir;
  // A missing file is refused at once. A damaged one is accepted by OpenMedia below, and its error
  // arrives only while frames run.
  EXPECT_FALSE(player->OpenMedia((dir.path() / "none.mp4").string()));
  EXPECT_TRUE(told(VideoPlayer::Event::Error));
  // Without this the error of the missing file would end the wait for the second one.
  events.clear();
  const std::string bad = (dir.path() / "bad.mp4").string();
  std::ofstream(bad) << "this is not a video";
  ASSERT_TRUE(player->OpenMedia(bad));
  ASSERT_TRUE(runUntil([&] { return told(VideoPlayer::Event::Error); }));
  EXPECT_FALSE(player->HasMedia());
  EXPECT_FALSE(player->texture());
  EXPECT_FALSE(told(VideoPlayer::Event::Started));
}

TEST_F(VideoPlayerTest, ARunThatDrawsNothingKeepsTheFirstPictureAndTheClipsTiming) {
  // The same clip played with every picture and with timing alone ends at
  // the same moment of its clock.
  double endedAt[2] = {0, 0};
  // The flag doubles as the index into endedAt: 0 for the run with pictures, 1 for the run
  // without.
  for (bool nothing : {false, true}) {
    engine::Renderer::setDrawsNothing(nothing);
    // The same player is used for both passes, and the events of the first would satisfy the waits
    // of the second.
    events.clear();
    player->loop = false;
    ASSERT_TRUE(player->OpenMedia(sampleClip()));
    ASSERT_TRUE(runUntil([&] { return told(VideoPlayer::Event::Started); }));
    ASSERT_TRUE(player->texture());
    EXPECT_EQ(player->texture()->width(), 320);
    const unsigned first = player->texture()->revision();
    ASSERT_TRUE(runUntil([&] { return told(VideoPlayer::Event::FinishedPlaying); }));
    endedAt[nothing] = player->playTime();
    if (nothing) EXPECT_EQ(player->texture()->revision(), first) << "no later picture was decoded";
  }
  // The tolerance of 0.1 s is two frames of the clip.
  EXPECT_NEAR(endedAt[1], endedAt[0], 0.1);
  EXPECT_GE(endedAt[1], 1.9);
  // Looping, it plays on past its end and shows its next rounds' frames.
  events.clear();
  // Drawing is still switched off here, left so by the last pass of the loop.
  player->loop = true;
  ASSERT_TRUE(player->OpenMedia(sampleClip()));
  ASSERT_TRUE(runUntil([&] { return player->playTime() > 4.5; }));
  EXPECT_TRUE(told(VideoPlayer::Event::Started));
  EXPECT_FALSE(told(VideoPlayer::Event::FinishedPlaying));
  EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, AClipReplacedOnDiskIsReadAgainForItsTiming) {
  engine::Renderer::setDrawsNothing(true);
  testsupport::ScratchDir dir;
  const std::string clip = (dir.path() / "promo.mp4").string();
  // A copy in the scratch folder, since the file is overwritten further down.
  std::filesystem::copy_file(sampleClip(), clip);
  player->loop = false;
  ASSERT_TRUE(player->OpenMedia(clip));
  ASSERT_TRUE(runUntil([&] { return told(VideoPlayer::Event::FinishedPlaying); }));
  // The same name now holds no video: its timing is not taken from before.
  std::ofstream(clip, std::ios::trunc) << "this is not a video any more";
  events.clear();
  ASSERT_TRUE(player->OpenMedia(clip));
  // Timing remembered under this name from the first round would bring a start instead of the
  // error.
  ASSERT_TRUE(runUntil([&] { return told(VideoPlayer::Event::Error); }));
  EXPECT_FALSE(told(VideoPlayer::Event::Started));
}
