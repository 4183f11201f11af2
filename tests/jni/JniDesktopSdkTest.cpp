// The desktop game through JNI (`puzzle --jni`): the Java bridge class hands
// each call on to the desktop SDK and sends its answers back from a Java
// thread, so the game meets the SDK's real behaviour across the VM.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "JniFixture.h"
#include "engine/core/Time.h"
#include "engine/native/jni/JavaPeer.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "support/RunPuzzle.h"
#include "support/ScratchDir.h"

namespace {
// Puts a DesktopSdk behind the Java bridge class that the base fixture prepares. The SDK works on
// simulated time, so its delayed answers come only as a test advances the engine.
class JniDesktopSdk : public JniFixture {
 protected:
  void SetUp() override {
    JniFixture::SetUp();
    sandbox::DesktopSdkConfig c;
    c.dataDir = dir.path();
    // The cash test advances one second, comfortably past this half-second delay.
    c.cashReplyDelay = 0.5;
    sdk = std::make_shared<sandbox::DesktopSdk>(c);
    ASSERT_TRUE(engine::native::jni::JavaPeer::install(side->bridgeClass(), sdk));
    // The SDK has no clock of its own here: each Messages phase hands it the engine's time. The
    // hook captures this fixture, so it must be removed before the fixture goes.
    poll = engine::Engine::addHook(engine::Phase::Messages, [this] { sdk->poll(engine::Time::timePrecise()); }, -1);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: polling stops first, then the Java class lets go of
    // the SDK, and the base fixture ends last.
    engine::Engine::removeHook(poll);
    engine::native::jni::JavaPeer::uninstall();
    JniFixture::TearDown();
  }
  // Simulated seconds, then whatever Java still has on its way.
  void advance(double seconds) {
    // Answers come from a Java thread that does not follow simulated time. Advancing makes the SDK
    // produce them, and the wait afterwards lets them reach the game.
    engine::Engine::advance(seconds);
    answersArrive();
  }

  testsupport::ScratchDir dir;
  std::shared_ptr<sandbox::DesktopSdk> sdk;
  int poll = 0;
};
}  // namespace

TEST_F(JniDesktopSdk, AVideoPlaysOnTheDesktopSdkAndItsResultComesBackThroughJava) {
  // Only extra_win gets its own setting, which makes it answer 1, while gold_mfzs keeps the
  // default and answers 0.
  sdk->setAd("extra_win", {true, false});
  std::vector<std::string> seen;
  auto* ad = Zt::ADManager::Instance();
  ad->OpenAd("gold_mfzs", [&](Zt::ADResult r, const Zt::ADParam* p) {
    seen.push_back("gold " + std::to_string(int(r)) + " " + (p ? p->GetSid() : ""));
  });
  ad->OpenAd("extra_win", [&](Zt::ADResult r, const Zt::ADParam*) { seen.push_back("extra " + std::to_string(int(r))); });
  advance(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"gold 0 desktop_gold_mfzs", "extra 1"}));
  ASSERT_GE(sdk->calls().size(), 4u);
  // The first openAd is at index 1 because the SDK has already received another call before it.
  EXPECT_EQ(sdk->calls()[1].method, "openAd");
  EXPECT_EQ(sdk->calls()[1].args, engine::native::Args{"gold_mfzs"});
  EXPECT_TRUE(takeCalls().empty());  // handed on, not answered by the class itself
}

TEST_F(JniDesktopSdk, TheCashServiceAndTypedValuesCrossTheVm) {
  auto* cash = Zt::NetCashManager::Instance();
  std::string login;
  // A refused login leaves "failed" and a missing answer leaves the text empty, so the search for
  // the user id fails in both cases.
  cash->NetCashLogin([&](bool ok, const std::string&, const std::string& desc) { login = ok ? desc : "failed"; });
  advance(1);
  EXPECT_NE(login.find("\"userid\""), std::string::npos) << login;
  sdk->setNetState(0);
  // The envelope emoji lies outside the basic plane, where JNI's modified UTF-8 differs from
  // standard UTF-8, so a plain byte copy would not survive the trip.
  sdk->setRedPacketSwitch("红包🧧");
  EXPECT_EQ(Zt::CoreManager::Instance()->GetNetState(), 0);
  EXPECT_EQ(Zt::CoreManager::Instance()->GetRedPacketSwitch(), "红包🧧");
  Zt::TjManager::Instance()->TJCustomEvent("level_enter", engine::native::StringMap{{"level_id", "3"}});
  ASSERT_FALSE(sdk->events().empty());
  EXPECT_EQ(sdk->events().back().event, "level_enter");
  EXPECT_EQ(sdk->events().back().attributes, (engine::native::StringMap{{"level_id", "3"}}));
}

TEST_F(JniDesktopSdk, EveryArgumentTypeReachesTheDesktopSdkAsItWasSent) {
  using engine::native::Args;
  using engine::native::StringMap;
  // The rows mix doubles, a float, integers, booleans, text and maps. The empty optional is a map
  // argument that is absent, which must arrive as such and not as an empty map.
  const std::pair<const char*, Args> calls[] = {
      {"TJPay", {6.0, 60.5, 3}},
      {"TJPayAndBuy", {1.25, "金币🪙", 2, 0.625, 1}},
      {"netCashGetRequireWithDraw", {"1", "wx", 0.3f}},
      {"xyxAdClickExposure", {false, "ad7"}},
      {"TJCustomEvent", {"level_enter", std::optional<StringMap>()}},
      {"TJCustomEvent", {"level_enter", StringMap{{"名字", "值😀"}}}},
  };
  auto* bridge = Zt::AndroidBridge::Instance();
  for (const auto& [method, args] : calls) {
    // The record is read straight after the call without advancing time, so the hand-over to the
    // SDK has to happen within CallFun.
    bridge->CallFun(method, args);
    ASSERT_FALSE(sdk->calls().empty());
    EXPECT_EQ(sdk->calls().back().method, method);
    EXPECT_EQ(sdk->calls().back().args, args) << method;
  }
}

// Uses no fixture, because the game started with --jni sets up its own Java side.
TEST(JniGame, PlaysLevelAfterLevelWithTheJniSideBehindTheBridge) {
  testsupport::ScratchDir dir;
  auto r = testsupport::runPuzzle("--headless --jni --autoplay 3 --data-dir " + dir.path().string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("level 1: solved"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("level 3: solved"), std::string::npos) << r.out;
  // The analytics went through Java to the desktop SDK's events log.
  std::ifstream events(dir.path() / "analytics.jsonl");
  // The whole log is read because the event may stand on any of its lines.
  std::string all((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("\"event\":\"level_success\""), std::string::npos) << all;
}
