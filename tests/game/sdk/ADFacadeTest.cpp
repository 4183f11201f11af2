/*
 * Drives the static ad calls of AD through the harness's desktop SDK and compares three things:
 * which outcome callback ran, what the SDK was asked to do, and how the game's own state moved. An
 * ad's result arrives with game time, so a test opens an ad, advances about two seconds and then
 * reads `outcome`. Readiness and result are set per position with setAd before opening. Skip mode
 * and the level number are static, so SetUp gives them known values before each test.
 */
#include "game/sdk/ad/AD.h"

#include <gtest/gtest.h>

#include "game/core/UserData.h"
#include "game/sdk/ad/ADData.h"
#include "game/sdk/ad/ADManager.h"
#include "game/sdk/extend/Sound.h"
#include "LogLines.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "support/GameHarness.h"

namespace {
class ADFacade : public testsupport::GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    AD::isSkipVideo = false;
    // Any level but the first will do: at level 0 interstitials are answered without opening,
    // which would defeat the tests that expect one.
    UserData::LevelNum = 5;
  }
  // Keeps the bare pointer, so pass text that outlives the callback, such as a string literal.
  AD::Action note(const char* what) {
    return [this, what] { outcome.push_back(what); };
  }
  size_t calls(const std::string& method) {
    size_t n = 0;
    for (auto& c : sdk().calls()) n += c.method == method;
    return n;
  }
  // The progress upload of a watched video (only logged until the game
  // controller is built; afterwards it reaches the cash service).
  bool uploadedVideo() {
    bool sent = false;
    for (auto& c : sdk().calls())
      sent = sent || (c.method == "netCashGetRecordRequire" && c.args[0].asString() == "video");
    return sent || log.contains("UpLoadTXTaskNum video");
  }
  std::vector<std::string> outcome;
  LogLines log;
};
}  // namespace

TEST_F(ADFacade, AVideoNotLoadedRunsOnlyItsCallbackAndMovesNothing) {
  // The first flag is readiness, the second the result once shown; {true, false} below therefore
  // gives an ad that opens and then fails.
  sdk().setAd(ADData::gold_mfzs, {false, true});
  Zt::Extend::Sound::SetAudioPaused(false);
  AD::OpenVideo(ADData::gold_mfzs, note("played"), note("failed"), note("notloaded"));
  advance(3);
  EXPECT_EQ(outcome, std::vector<std::string>{"notloaded"});
  EXPECT_EQ(int(UserData::BackFlowVideoTimes), 0);
  EXPECT_FALSE(Zt::Extend::Sound::AudioPaused());
  EXPECT_FALSE(uploadedVideo());
}

TEST_F(ADFacade, APlayedVideoCountsAfterItsCallbackAndUploadsOnlyWhenRequired) {
  AD::OpenVideo(ADData::gold_mfzs, note("played"), note("failed"), note("notloaded"));
  EXPECT_TRUE(outcome.empty());
  advance(2.1);
  EXPECT_EQ(outcome, std::vector<std::string>{"played"});
  EXPECT_EQ(int(UserData::BackFlowVideoTimes), 1);
  EXPECT_FALSE(uploadedVideo());

  UserData::reallyTx_video = true;
  AD::OpenVideo(ADData::extra_mfzs, note("played"), nullptr, nullptr);
  advance(2.1);
  EXPECT_EQ(int(UserData::BackFlowVideoTimes), 2);
  EXPECT_TRUE(uploadedVideo());
  UserData::reallyTx_video = false;
}

TEST_F(ADFacade, AFailedVideoRunsOnFailedAndMovesNothing) {
  sdk().setAd(ADData::gold_mfzs, {true, false});
  AD::OpenVideo(ADData::gold_mfzs, note("played"), note("failed"), nullptr);
  advance(2.1);
  EXPECT_EQ(outcome, std::vector<std::string>{"failed"});
  EXPECT_EQ(int(UserData::BackFlowVideoTimes), 0);
}

TEST_F(ADFacade, NoInterstitialOnTheFirstLevel) {
  UserData::LevelNum = 0;
  AD::OpenPlaque(ADData::game_pause, note("played"), note("failed"), note("notloaded"));
  AD::OpenPlaque(ADData::extra_win);
  // Played is reported at once, with no time advanced, so whatever waits on the ad carries on
  // although the SDK was not called.
  EXPECT_EQ(outcome, std::vector<std::string>{"played"});
  EXPECT_TRUE(log.has("xxxxxxxxxxxxxxxx0"));
  EXPECT_EQ(calls("openAd"), 0u);
}

TEST_F(ADFacade, AnInterstitialWithoutOutcomeStillPausesTheAudioWhileItPlays) {
  Zt::Extend::Sound::SetAudioPaused(false);
  AD::OpenPlaque(ADData::extra_win);
  EXPECT_EQ(calls("openAd"), 1u);
  EXPECT_TRUE(Zt::Extend::Sound::AudioPaused());
  advance(2.1);
  EXPECT_FALSE(Zt::Extend::Sound::AudioPaused());
  EXPECT_EQ(int(UserData::BackFlowVideoTimes), 0);
  // An empty position opens nothing: the count of openAd calls stays at 1.
  AD::OpenPlaque("");
  EXPECT_EQ(calls("openAd"), 1u);

  AD::OpenPlaque(ADData::game_pause, note("played"), nullptr, nullptr);
  advance(2.1);
  EXPECT_EQ(outcome, std::vector<std::string>{"played"});
  EXPECT_TRUE(log.has("OpenPlaque PlaySuccessaction  "));
}

TEST_F(ADFacade, SkippingAdsCountsEveryVideoAsPlayedWithoutTheSdk) {
  AD::SetSkipVideo();
  ASSERT_TRUE(AD::SkipAD());
  AD::OpenVideo(ADData::gold_mfzs, note("played"), nullptr, nullptr);
  AD::OpenPlaque(ADData::game_pause, note("plaque"), nullptr, nullptr);
  EXPECT_EQ(outcome, (std::vector<std::string>{"played", "plaque"}));
  // Two ads were reported as played, yet the count is 1, because the interstitial does not move
  // the video count.
  EXPECT_EQ(int(UserData::BackFlowVideoTimes), 1);
  EXPECT_TRUE(AD::IsVideoReady(ADData::gold_mfzs));
  AD::OpenBanner();
  EXPECT_FALSE(AD::isBannerShowing());
  EXPECT_TRUE(sdk().calls().empty());
  AD::SetSkipVideo();
}

TEST_F(ADFacade, TheBannerOpensOnceUntilClosed) {
  AD::OpenBanner();
  AD::OpenBanner();
  EXPECT_EQ(calls("openAd"), 1u);
  EXPECT_TRUE(AD::isBannerShowing());
  AD::CloseBanner();
  EXPECT_FALSE(AD::isBannerShowing());
  EXPECT_EQ(calls("closeAd"), 1u);
  AD::OpenBanner();
  EXPECT_EQ(calls("openAd"), 2u);
}

TEST_F(ADFacade, TheBottomNativeBoxIsASquareAboveTheBottomEdge) {
  // The expected boxes are centred and end 20 pixels above the bottom edge. For 1080x2340: x =
  // (1080 - 1040) / 2 = 20 and 1280 + 1040 = 2320. For 2340x1080, height is the limit: 0.8 * 1080
  // - 40 = 824, and x = (2340 - 824) / 2 = 758.
  struct Case {
    int w, h;
    int side, x, y;
  } cases[] = {{1080, 2340, 1040, 20, 1280}, {1080, 1080, 824, 128, 236}, {2340, 1080, 824, 758, 236}};
  for (const auto& c : cases) {
    // The case is captured by copy, so the installed provider stays valid after this pass of the
    // loop ends.
    Zt::ADManager::SetScreenSizeProvider([c] { return std::pair{c.w, c.h}; });
    AD::OpenLoadMsg(0.8f);
    const auto& call = sdk().calls().back();
    EXPECT_EQ(call.method, "openYsAd");
    EXPECT_EQ(call.args, (engine::native::Args{"load_msg", c.side, c.side, c.x, c.y, 1})) << c.w << "x" << c.h;
  }
}
