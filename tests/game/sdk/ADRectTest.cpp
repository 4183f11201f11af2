// Native ad rectangles from UI elements, the banner's reserved space, and the
// stand-ins the desktop SDK draws.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Text.h"
#include "game/sdk/SdkMessages.h"
#include "game/sdk/ad/ADManager.h"
#include "game/sdk/ad/BannerItem.h"
#include "sandbox/desktop/AdStandIns.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "support/ScratchDir.h"
#include "support/UiFixture.h"

using Zt::ADManager;

namespace {
// Gives each test a desktop SDK with its own data folder, installed as the native side, on top of
// the canvas from UiFixture.
class ADRect : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    sandbox::DesktopSdkConfig c;
    c.dataDir = dir.path();
    sdk = std::make_shared<sandbox::DesktopSdk>(c);
    Zt::SdkMessages::SetNativeSide(sdk);
    engine::Engine::frame();  // lay the canvas out
  }
  void TearDown() override {
    Zt::SdkMessages::SetNativeSide(nullptr);
    UiFixture::TearDown();
  }
  // Declared before sdk: members are destroyed in reverse order, so the SDK is released before the
  // folder object goes.
  testsupport::ScratchDir dir;
  std::shared_ptr<sandbox::DesktopSdk> sdk;
};
}  // namespace

TEST_F(ADRect, ARectangleIsMeasuredFromTheTopLeftOfItsOutermostCanvas) {
  // 200 x 100 box whose centre is 100 px right of and 300 px below the canvas centre.
  engine::Node* panel = box("Panel", nullptr, {0, 0}, {600, 1000}, false);
  engine::Node* ad = box("Ad", panel, {100, -300}, {200, 100});
  auto r = ADManager::ConvertNativeParam(ad);
  EXPECT_NEAR(r.width, 200, 0.01);
  EXPECT_NEAR(r.height, 100, 0.01);
  EXPECT_NEAR(r.winWidth, 750, 0.01);
  EXPECT_NEAR(r.winHeight, 1334, 0.01);
  // The canvas is 750 x 1334, so its centre is (375, 667). The box's centre lies at x 475 and its
  // left edge 100 further left, at 375. The result's y grows downwards, so the node's y of -300 is
  // added: 667 + 300 - 50 = 917 is the top edge.
  EXPECT_NEAR(r.x, 375 + 100 - 100, 0.01);
  EXPECT_NEAR(r.y, 667 + 300 - 50, 0.01);

  // A node that is under no canvas gets zeros rather than an error.
  engine::Node* loose = engine::Node::create("Loose");
  auto zero = ADManager::ConvertNativeParam(loose);
  EXPECT_EQ(zero.width, 0);
  EXPECT_EQ(zero.winWidth, 0);
}

TEST_F(ADRect, ANativeAdOfAUiElementOpensAtItsScreenPixels) {
  // The screen is exactly twice the 750 x 1334 canvas. The centred 200 x 100 box has its top left
  // corner at (275, 617), which doubles to (550, 1234), and its size doubles to 400 x 200. The
  // call carries the size before the position.
  ADManager::SetScreenSizeProvider([] { return std::pair{1500, 2668}; });
  engine::Node* ad = box("Ad", nullptr, {0, 0}, {200, 100});
  ADManager::Instance()->OpenYsAd(ad, "load_msg");
  const auto& call = sdk->calls().back();
  EXPECT_EQ(call.method, "openYsAd");
  EXPECT_EQ(call.args, (engine::native::Args{"load_msg", 400, 200, 550, 1234, 1}));
}

TEST_F(ADRect, TheBannerReservesTheScreenWidthAndItsHeightInPixels) {
  ADManager::SetScreenSizeProvider([] { return std::pair{1080, 1920}; });
  engine::Node* space = box("BannerSpace", nullptr, {0, 0}, {10, 10}, false);
  auto* item = engine::Node::create("Banner", canvasNode)->addComponent<BannerItem>();
  // The space is set before the next frame, after which the banner must be initialised and the 10
  // x 10 space resized to 1080 x 150.5.
  item->bannerItem = space;
  engine::Engine::frame();
  EXPECT_TRUE(item->isInited);
  auto size = engine::ui::UiRect::of(space)->size();
  EXPECT_FLOAT_EQ(size.x, 1080);
  EXPECT_FLOAT_EQ(size.y, 0.5f + 3.f * 50);
}

TEST_F(ADRect, StandInsCoverTheScreenAndTakeTheTouchesWhileAnAdPlays) {
  sandbox::installAdStandIns(sdk);
  auto topQuads = [] {
    engine::DrawList list;
    engine::Renderer::collect(list);
    size_t top = 0;
    for (auto& c : list.commands()) top += c.key.layer >= (1 << 20);
    return top;
  };
  int clicks = 0;
  engine::Node* button = box("Play", nullptr, {0, 0}, {300, 200});
  button->addComponent<engine::ui::Button>()->onClick.addListener([&] { ++clicks; });
  // The first tap proves that the button is reachable at the canvas centre, so an unchanged count
  // under the ad means the touch was taken.
  tap({375, 667});
  ASSERT_EQ(clicks, 1);

  sdk->callStatic("openAd", {"gold_mfzs"}, engine::native::ResultKind::Void);
  engine::Engine::frame();
  engine::Node* cover = engine::World::find(sandbox::AdCoverName);
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->activeInHierarchy());
  tap({375, 667});
  EXPECT_EQ(clicks, 1);  // the ad screen took it

  engine::Engine::advance(2.1);
  EXPECT_FALSE(cover->activeSelf());
  tap({375, 667});
  EXPECT_EQ(clicks, 2);

  sdk->callStatic("openAd", {"banner"}, engine::native::ResultKind::Void);
  EXPECT_EQ(topQuads(), 1u);
}

TEST_F(ADRect, TheFullScreenStandInNamesThePositionCountsDownAndTellsTheOutcomeItWillAnswer) {
  sandbox::installAdStandIns(sdk);
  auto text = [](const char* path) {
    engine::Node* n = engine::World::find(std::string(sandbox::AdCoverName) + "/Backdrop/Card/" + path);
    return n ? n->getComponent<engine::ui::Text>()->text() : std::string("(none)");
  };
  auto filled = [] {
    return engine::ui::UiRect::of(engine::World::find(std::string(sandbox::AdCoverName) + "/Backdrop/Card/Fill"))->size().x;
  };
  struct Case {
    const char* position;
    bool plays;
    const char* kind;
    const char* outcome;
  } cases[] = {{"gold_mfzs", true, "激励视频", "播放完成，发放奖励"},
               {"extra_win", true, "插屏广告", "播放完成"},
               {"game_pause", false, "插屏广告", "播放失败"}};
  for (const auto& c : cases) {
    sdk->setAd(c.position, {true, c.plays});
    sdk->callStatic("openAd", {c.position}, engine::native::ResultKind::Void);
    // The countdown rounds up: 0.2 s into a two-second ad leaves 1.8 s, shown as 2, and at 1.4 s
    // the remaining 0.6 s is shown as 1. The last step reaches 2.4 s, past the end.
    engine::Engine::advance(0.2);
    EXPECT_EQ(text("Position"), c.position);
    EXPECT_NE(text("Kind").find(c.kind), std::string::npos) << text("Kind");
    EXPECT_NE(text("Outcome").find(c.outcome), std::string::npos) << text("Outcome");
    EXPECT_NE(text("Countdown").find("还剩 2 秒"), std::string::npos) << text("Countdown");
    const float early = filled();
    engine::Engine::advance(1.2);
    EXPECT_NE(text("Countdown").find("还剩 1 秒"), std::string::npos) << text("Countdown");
    EXPECT_GT(filled(), early + 100) << "the bar moves";
    engine::Engine::advance(1);
    EXPECT_FALSE(engine::World::find(sandbox::AdCoverName)->activeSelf()) << c.position;
  }
  // The outcome follows a switch made while the ad plays (F7 in the window).
  sdk->setAd("gold_mfzs", {true, true});
  sdk->callStatic("openAd", {"gold_mfzs"}, engine::native::ResultKind::Void);
  engine::Engine::advance(0.5);
  // The cover reads the outcome afresh while playing, so one frame after the switch it already
  // announces a failure.
  sdk->setAd("gold_mfzs", {true, false});
  engine::Engine::frame();
  EXPECT_NE(text("Outcome").find("播放失败"), std::string::npos) << text("Outcome");
  engine::Engine::advance(2);
}

TEST_F(ADRect, AnAdThatIsNotReadyIsNotedForTwoSecondsWithoutTakingTouches) {
  sandbox::installAdStandIns(sdk);
  int clicks = 0;
  // The button fills the canvas, so a tap anywhere, also on the note, must reach it.
  engine::Node* button = box("Play", nullptr, {0, 0}, {750, 1334});
  button->addComponent<engine::ui::Button>()->onClick.addListener([&] { ++clicks; });
  // The first flag says whether an ad is ready, the second whether it plays; asking isAdReady is
  // what brings up the note.
  sdk->setAd("gold_mfzs", {false, true});
  EXPECT_FALSE(sdk->callStatic("isAdReady", {"gold_mfzs"}, engine::native::ResultKind::Bool).ifBool()[0]);
  engine::Engine::frame();
  engine::Node* notice = engine::World::find(sandbox::AdNoticeName);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeInHierarchy());
  EXPECT_NE(notice->find("Notice/Text")->getComponent<engine::ui::Text>()->text().find("gold_mfzs"), std::string::npos);
  const auto r = engine::ui::screenRect(*notice->find("Notice"));
  tap(r.centre());
  EXPECT_EQ(clicks, 1) << "the note takes no touch";
  engine::Engine::advance(2.1);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_TRUE(sdk->callStatic("isAdReady", {"extra_win"}, engine::native::ResultKind::Bool).ifBool()[0]);
  engine::Engine::frame();
  EXPECT_FALSE(notice->activeSelf()) << "a ready ad is not noted";
}
