/*
 * Follows an ad through ADManager from request to answer. A callback waits in callFunDt under its
 * position name while the SDK shows the ad, and a text message with # between its fields brings
 * the result back and releases it. Meanwhile the game's audio is muted and afterwards returned to
 * its earlier state. Tests either advance time until the simulated ad answers after about two
 * seconds, or pass VideoCallBack a message directly. Native boxes take another path: their
 * rectangles are scaled to screen pixels, and one whose ad is not ready is polled until it is, or
 * until CloseAd.
 */
#include "game/sdk/ad/ADManager.h"

#include <gtest/gtest.h>

#include "game/sdk/SdkMessages.h"
#include "game/sdk/extend/Sound.h"
#include "LogLines.h"
#include "SdkFixture.h"

using Zt::ADManager;
using Zt::ADParam;
using Zt::ADResult;

namespace {
class ADManagerTest : public SdkFixture {
 protected:
  struct Seen {
    ADResult result;
    bool hadParam;
    std::string tag;
  };
  // The callback notes whether a parameter came instead of keeping the pointer, so nothing is read
  // through it after the call. It holds `this`, so it must not run once the fixture is gone.
  ADManager::ADCallback record(std::string tag) {
    return [this, tag](ADResult r, const ADParam* p) { seen.push_back({r, p != nullptr, tag}); };
  }
  size_t countCalls(const std::string& method) const {
    size_t n = 0;
    for (auto& c : sdk->calls()) n += c.method == method;
    return n;
  }
  std::vector<Seen> seen;
};
}  // namespace

TEST_F(ADManagerTest, APlayedAdAnswersAfterItsStandInTimeWithAudioPausedMeanwhile) {
  auto* ad = ADManager::Instance();
  Zt::Extend::Sound::SetAudioPaused(false);
  ad->OpenAd("gold_mfzs", record("a"));
  EXPECT_TRUE(Zt::Extend::Sound::AudioPaused());
  ASSERT_EQ(sdk->shownAds().size(), 1u);
  // 1.9 s and then 0.2 s more bracket the answer: nothing before two seconds, exactly one result
  // by 2.1 s.
  engine::Engine::advance(1.9);
  EXPECT_TRUE(seen.empty());
  engine::Engine::advance(0.2);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, ADResult::Success);
  EXPECT_TRUE(seen[0].hadParam);
  EXPECT_FALSE(Zt::Extend::Sound::AudioPaused());
  EXPECT_TRUE(sdk->shownAds().empty());
  EXPECT_TRUE(ad->callFunDt.empty());
}

TEST_F(ADManagerTest, AFailedAdAnswersFailed) {
  sdk->setAd("extra_mfzs", {true, false});
  ADManager::Instance()->OpenAd("extra_mfzs", record("a"));
  engine::Engine::advance(2.1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, ADResult::Failed);
}

TEST_F(ADManagerTest, NotReadyAnswersAtOnceWithoutTouchingAudioOrOpening) {
  sdk->setAd("gold_mfzs", {false, true});
  Zt::Extend::Sound::SetAudioPaused(false);
  ADManager::Instance()->OpenAd("gold_mfzs", record("a"));
  // The answer is there before any time has passed, with a null parameter, so callbacks must be
  // ready to run inside OpenAd itself and must check the pointer.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, ADResult::NotReady);
  EXPECT_FALSE(seen[0].hadParam);
  EXPECT_FALSE(Zt::Extend::Sound::AudioPaused());
  EXPECT_EQ(countCalls("openAd"), 0u);
  // Time enough for a shown ad to answer, which proves that no second result follows the immediate
  // one.
  engine::Engine::advance(3);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ADManagerTest, TwoOpensOfOnePositionShareTheOneResultInOrder) {
  auto* ad = ADManager::Instance();
  ad->OpenAd("game_pause", record("first"));
  ad->OpenAd("game_pause", record("second"));
  engine::Engine::advance(2.5);  // two stand-ins, the second answer finds nobody waiting
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].tag, "first");
  EXPECT_EQ(seen[1].tag, "second");
}

TEST_F(ADManagerTest, ResultMessagesAreReadAsBooleansInAnyCase) {
  auto* ad = ADManager::Instance();
  ad->AddCallBackFun("p", record("a"));
  // The second field is neither true nor false, so the message settles nothing and the callback
  // stays registered for a later one.
  ad->VideoCallBack("p#yes#1000");
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(ad->callFunDt.count("p"), 1u);  // still waiting
  ad->VideoCallBack("p#TRUE#1000");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, ADResult::Success);
  ad->VideoCallBack("p#true");  // nobody waits any more
  EXPECT_EQ(seen.size(), 1u);
  ad->AddCallBackFun("q", record("b"));
  // A message with no result field at all is different from an unreadable one: it counts as Failed
  // and is delivered.
  ad->VideoCallBack("q");
  EXPECT_EQ(seen.back().result, ADResult::Failed);
}

TEST_F(ADManagerTest, MessagesArriveBetweenFramesByObjectAndMethod) {
  auto* ad = ADManager::Instance();
  ad->AddCallBackFun("p", record("a"));
  std::vector<std::string> clicks;
  ad->RegisterAdClickedCallFun([&](const std::string& pos) { clicks.push_back(pos); });
  Zt::SdkMessages::Post("ADManager", "VideoCallBack", "p#true#5#s#ag#video");
  Zt::SdkMessages::Post("ADManager", "AdClicked", "banner");
  // Post only queues. Delivery comes with the next frame, so code that posts a message cannot rely
  // on its effect straight away.
  EXPECT_TRUE(seen.empty());
  engine::Engine::frame();
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(clicks, std::vector<std::string>{"banner"});
  ad->UnRegisterAdClickedCallFun();
  LogLines log;
  Zt::SdkMessages::Post("ADManager", "AdClicked", "banner");
  Zt::SdkMessages::Post("Nobody", "VideoCallBack", "p#true");
  Zt::SdkMessages::Post("ADManager", "NoSuchMethod", "");
  engine::Engine::frame();
  // Still the one click from before: after unregistering, a click message is dropped without an
  // error, while an unknown object or method is logged.
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(log.has("SendMessage: no object named Nobody for VideoCallBack"));
  EXPECT_TRUE(log.has("SendMessage: ADManager has no method NoSuchMethod"));
}

TEST_F(ADManagerTest, ANullCallbackIsRefused) {
  LogLines log;
  EXPECT_THROW(ADManager::Instance()->AddCallBackFun("p", nullptr), std::invalid_argument);
  EXPECT_TRUE(log.has("AddCallBackFun callBackFun is null !"));
}

TEST_F(ADManagerTest, FloatRectanglesAreScaledToScreenPixelsAndTruncated) {
  // Both axes scale by 1.5 here (1080 / 720 and 1920 / 1280). So 100.5 becomes 150.75 and is cut
  // to 150, and 101 becomes 151.5 and is cut to 151; rounding would give 151 and 152.
  ADManager::SetScreenSizeProvider([] { return std::pair{1080, 1920}; });
  auto* ad = ADManager::Instance();
  ad->OpenYsAd("load_msg", 100.5f, 200.f, 10.f, 20.3f, 720.f, 1280.f);
  ad->OpenAd("load_msg", 101.f, 1.f, 0.7f, 3.f, 720.f, 1280.f);
  // Takes just the last two recorded calls, leaving out whatever the SDK was asked during setup.
  auto calls = sdk->callsSince(sdk->callCount() - 2);
  EXPECT_EQ(calls[0].args, (engine::native::Args{"load_msg", 150, 300, 15, 30, 1}));
  EXPECT_EQ(calls[1].args, (engine::native::Args{"load_msg", 151, 1, 1, 4}));
}

TEST_F(ADManagerTest, ANativeBoxOpensOnceItsAdIsReady) {
  sdk->setAd("load_msg", {false, true});
  auto* ad = ADManager::Instance();
  LogLines log;
  ad->OpenYsAdWhenReady("load_msg", 100, 100, 0, 0, 750, 1334);
  engine::Engine::advance(3);
  EXPECT_EQ(countCalls("openYsAd"), 0u);
  // The first request is still being polled, so a second for the same position is refused with a
  // log line and cannot lead to two boxes.
  ad->OpenYsAdWhenReady("load_msg", 100, 100, 0, 0, 750, 1334);
  EXPECT_TRUE(log.has("Don't open same positionName repeated!"));
  sdk->setAd("load_msg", {true, true});
  // Slightly over a second is enough for the poll to notice that the ad has become ready and open
  // the box once.
  engine::Engine::advance(1.05);
  EXPECT_EQ(countCalls("openYsAd"), 1u);
  EXPECT_TRUE(log.has("ExecuteWhenAdReady callback"));
  EXPECT_TRUE(ad->IsPolling("load_msg"));  // the numeric form stays registered
  ad->CloseAd("load_msg");
  EXPECT_FALSE(ad->IsPolling("load_msg"));

  // The rectangle form forgets its poll after opening; CloseAd stops a waiting one.
  ad->OpenYsAdWhenReady(Zt::NativeAdRect{0, 0, 10, 10, 750, 1334}, "load_msg");
  EXPECT_FALSE(ad->IsPolling("load_msg"));
  sdk->setAd("Hutui", {false, true});
  ad->OpenYsAdWhenReady(Zt::NativeAdRect{0, 0, 10, 10, 750, 1334}, "Hutui");
  EXPECT_TRUE(ad->IsPolling("Hutui"));
  // Closing comes before the ad turns ready. If the poll outlived it, the two seconds below would
  // open a box that was already given up.
  ad->CloseAd("Hutui");
  sdk->setAd("Hutui", {true, true});
  size_t before = countCalls("openYsAd");
  engine::Engine::advance(2);
  EXPECT_EQ(countCalls("openYsAd"), before);
}

// The game's audio around full-screen ads: every mute ends once its ad is
// over, and the audio gets back the state it had before the first mute.
TEST_F(ADManagerTest, ADoubleTapMutesOnceAndTheResultGivesTheAudioBack) {
  for (bool pausedBefore : {false, true}) {
    SCOPED_TRACE(pausedBefore ? "audio paused before" : "audio playing before");
    seen.clear();
    Zt::Extend::Sound::SetAudioPaused(pausedBefore);
    auto* ad = ADManager::Instance();
    ad->OpenAd("gold_mfzs", record("first"));
    ad->OpenAd("gold_mfzs", record("second"));  // before the first one's result
    EXPECT_TRUE(Zt::Extend::Sound::AudioPaused());
    engine::Engine::advance(4.5);  // both stand-ins answer; the first result serves both
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].tag, "first");
    EXPECT_EQ(seen[1].tag, "second");
    // The second open happens while the audio is already muted. Were that muted state taken as the
    // one to restore, the audio would stay paused in the pass where it had been playing.
    EXPECT_EQ(Zt::Extend::Sound::AudioPaused(), pausedBefore);
    EXPECT_FALSE(Zt::Extend::Sound::IsMutedForAd());
  }
}

TEST_F(ADManagerTest, AnUnreadableResultEndsTheMuteAndTheCallbackWaitsForAReadableOne) {
  Zt::Extend::Sound::SetAudioPaused(false);
  auto* ad = ADManager::Instance();
  ad->OpenAd("gold_mfzs", record("a"));
  // Ends the mute although the result cannot be read, so the game is not left silent; the callback
  // stays until the ad's own result arrives.
  ad->VideoCallBack("gold_mfzs#yes#1000#s1#agentA#video");
  EXPECT_FALSE(Zt::Extend::Sound::AudioPaused());
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(ad->callFunDt.count("gold_mfzs"));
  engine::Engine::advance(2.1);  // the stand-in's own result
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].result, ADResult::Success);
  EXPECT_FALSE(Zt::Extend::Sound::AudioPaused());
}

TEST_F(ADManagerTest, AnAdClosedBeforeItsResultGivesTheAudioBack) {
  sdk->setAdSeconds(3600);  // its result will not come in this test
  Zt::Extend::Sound::SetAudioPaused(false);
  auto* ad = ADManager::Instance();
  ad->OpenAd("extra_win", [](ADResult, const ADParam*) {});
  // Two ads now hold the mute at once. Closing one must leave the audio paused for the other, and
  // it comes back when the last is closed.
  ad->OpenAd("gold_mfzs", record("video"));
  engine::Engine::advance(5);
  EXPECT_TRUE(Zt::Extend::Sound::AudioPaused());
  ad->CloseAd("extra_win");
  EXPECT_TRUE(Zt::Extend::Sound::AudioPaused());  // the video still plays
  ad->CloseAd("gold_mfzs");
  EXPECT_FALSE(Zt::Extend::Sound::AudioPaused());
  ad->CloseAd("gold_mfzs");  // closing again changes nothing
  EXPECT_FALSE(Zt::Extend::Sound::AudioPaused());
}
