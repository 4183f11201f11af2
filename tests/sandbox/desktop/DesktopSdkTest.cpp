// The desktop SDK on its own, as the bridge would call it.
#include "sandbox/desktop/DesktopSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

using engine::native::Args;
using engine::native::NativeMessage;
using engine::native::Result;
using engine::native::ResultKind;
using nlohmann::json;

namespace {
// Drives the SDK by hand: call() makes a bridge call whose result is not wanted, at() tells the
// SDK the time, and what it sends back gathers in `messages`. No real time passes, so a reply
// appears only once a test has polled at or after its due time.
class DesktopSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config.dataDir = dir.path();
    // The cash tests count on this second: a call made at 1 is answered at 2.
    config.cashReplyDelay = 1.0;
    sdk = std::make_unique<sandbox::DesktopSdk>(config);
    sdk->setMessageSink([this](NativeMessage m) { messages.push_back(m); });
    // Gathers all log text so that a test can search it for what must not be there.
    logHook = engine::log::addHook([this](engine::log::Level, const std::string& l) { logLines += l + "\n"; });
  }
  // The hook writes into this fixture, so it must be gone before the fixture is.
  void TearDown() override { engine::log::removeHook(logHook); }
  void call(const char* method, Args args = {}) { sdk->callStatic(method, args, ResultKind::Void); }
  // An absolute time, not a step from the last one.
  void at(double t) { sdk->poll(t); }
  // Reads the whole file afresh on each call; a file not yet written gives no lines.
  std::vector<std::string> analyticsLines() const {
    std::ifstream in(dir.path() / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  // at() throws when there is no such message, which fails the test instead of reading past the
  // end.
  std::string cashReply(size_t i) const { return messages.at(i).message; }

  testsupport::ScratchDir dir;
  sandbox::DesktopSdkConfig config;
  std::unique_ptr<sandbox::DesktopSdk> sdk;
  std::vector<NativeMessage> messages;
  std::string logLines;
  int logHook = 0;
};
}  // namespace

TEST_F(DesktopSdkTest, AnalyticsEventsAreAppendedAsJsonLinesAndKept) {
  call("TJCustomEvent", {"level_success"});
  call("TJCustomEvent", {"level_enter", "level_id"});
  call("TJCustomEvent", {"level_enter", engine::native::StringMap{{"slevel_id", "3"}, {"level_id", "12"}}});
  auto lines = analyticsLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(json::parse(lines[0]), (json{{"event", "level_success"}}));
  EXPECT_EQ(json::parse(lines[1]), (json{{"event", "level_enter"}, {"label", "level_id"}}));
  // Compared as text because a parsed json object sorts its keys, which would hide a change of
  // order.
  EXPECT_EQ(lines[2], R"({"event":"level_enter","attributes":{"slevel_id":"3","level_id":"12"}})");  // order kept
  EXPECT_EQ(sdk->events().size(), 3u);
  // The argument is the index to start from: of events 0 to 2, since 2 leaves one and since 1
  // leaves two.
  EXPECT_EQ(sdk->eventsSince(2).size(), 1u);
  EXPECT_EQ(json::parse(sdk->eventsJson(1)).size(), 2u);

  // A second SDK on the same folder appends.
  sandbox::DesktopSdk again(config);
  again.callStatic("TJCustomEvent", {"x"}, ResultKind::Void);
  EXPECT_EQ(analyticsLines().size(), 4u);
}

// A long session makes calls and events without end: the newest are kept, and
// the indices the automation channel asks with still count from the first.
TEST_F(DesktopSdkTest, RecordsKeepTheNewestWithIndicesOfTheWholeRun) {
  config.keptRecords = 3;
  // Made anew because the limit was set after SetUp had built the first one. This one has no
  // message sink; the test never polls, so it needs none.
  sdk = std::make_unique<sandbox::DesktopSdk>(config);
  for (int i = 0; i < 6; ++i) call("TJCustomEvent", {"e" + std::to_string(i)});
  call("openAd", {"gold_mfzs"});  // call 6, no event
  // Seven calls were made, numbered 0 to 6, and calls 4 to 6 are kept. Six events were made, and
  // events 3 to 5 are kept. The counts below still cover the whole run.
  EXPECT_EQ(sdk->calls().size(), 3u);
  EXPECT_EQ(sdk->events().size(), 3u);
  EXPECT_EQ(sdk->callCount(), 7u);
  EXPECT_EQ(sdk->eventCount(), 6u);
  EXPECT_EQ(analyticsLines().size(), 6u) << "the analytics file keeps every event";
  EXPECT_EQ(sdk->adsOpened().at("gold_mfzs"), 1);

  // Calls and events are numbered apart, so one `since` can cut them differently: 6 is past the
  // last event (5) but is still the openAd call. A number past the end answers an empty list.
  struct Case {
    std::size_t since;
    std::vector<std::string> events;  // labels answered
    std::vector<std::string> callArgs;  // first argument of each call answered
  } cases[] = {
      {0, {"e3", "e4", "e5"}, {"e4", "e5", "gold_mfzs"}},  // let go: from the oldest kept
      {4, {"e4", "e5"}, {"e4", "e5", "gold_mfzs"}},
      {5, {"e5"}, {"e5", "gold_mfzs"}},
      {6, {}, {"gold_mfzs"}},
      {7, {}, {}},
      {1000, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> events, args;
    for (const auto& e : json::parse(sdk->eventsJson(c.since))) events.push_back(e["event"]);
    for (const auto& k : json::parse(sdk->callsJson(c.since))) args.push_back(k["args"][0]);
    EXPECT_EQ(events, c.events) << "since " << c.since;
    EXPECT_EQ(args, c.callArgs) << "since " << c.since;
    EXPECT_EQ(sdk->eventsSince(c.since).size(), c.events.size()) << "since " << c.since;
    EXPECT_EQ(sdk->callsSince(c.since).size(), c.callArgs.size()) << "since " << c.since;
  }

  // A typed call's result lands on its own record, also with older ones let go.
  sdk->callStatic("isAdReady", {"gold_mfzs"}, ResultKind::Bool);
  EXPECT_EQ(sdk->calls().back().method, "isAdReady");
  EXPECT_EQ(sdk->calls().back().result, Result(true));
}

TEST_F(DesktopSdkTest, TokensNeverReachTheAnalyticsFileTheLogOrTheCallListing) {
  // Three ways in for a token: an attribute of an event, and an argument of two different cash
  // calls.
  call("TJCustomEvent", {"e", engine::native::StringMap{{"apiToken", "tok-secret"}, {"k", "v"}}});
  call("netCashGetUserInfo", {"100001", "tok-secret2"});
  call("netCashBindWX", {"o1", "tok-secret3", "nick", ""});
  // Past the one-second reply delay, so that whatever the answers write to the log is there before
  // it is searched.
  at(2);
  for (const auto& l : analyticsLines()) EXPECT_EQ(l.find("tok-secret"), std::string::npos) << l;
  EXPECT_EQ(logLines.find("tok-secret"), std::string::npos);
  EXPECT_EQ(sdk->callsJson().find("tok-secret"), std::string::npos);
  // Starts at 1 to skip the event, which was call 0.
  auto listed = json::parse(sdk->callsJson(1));
  EXPECT_EQ(listed[0]["method"], "netCashGetUserInfo");
  // Only the token is masked; the other arguments stay readable.
  EXPECT_EQ(listed[0]["args"], (json{"100001", "***"}));
  EXPECT_EQ(listed[1]["args"][2], "nick");
}

TEST_F(DesktopSdkTest, SwitchesChangeTogetherOrNotAtAll) {
  // The rows run in order on one SDK, so `net` and `red` are the state after each row. Row 3
  // leaves network on and redpacket "3", and every refused row after it must still show 1 and "3",
  // even where its network value alone would be fine.
  struct Case {
    const char* json;
    bool ok;
    int net;
    std::string red;
  } cases[] = {
      {R"({"network":false})", true, 0, "1"},
      {R"({"network":true,"redpacket":false})", true, 1, "0"},
      {R"({"redpacket":"3"})", true, 1, "3"},
      {R"({"network":0,"redpacket":"x","ad":{"gold_mfzs":"maybe"}})", false, 1, "3"},
      {R"([1])", false, 1, "3"},
      {R"({"network":"off"})", false, 1, "3"},
      {R"({"network":false,"cash":{"delay":1e300}})", false, 1, "3"},
      {R"({"network":false,"cash":{"delay":-1}})", false, 1, "3"},
      {R"({"network":false,"cash":{"late":{"get_user":1e300}}})", false, 1, "3"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(sdk->applySwitches(c.json, &error), c.ok) << c.json;
    // A reason is given exactly when the request is refused.
    EXPECT_EQ(error.empty(), c.ok) << c.json;
    EXPECT_EQ(sdk->netState(), c.net) << c.json;
    EXPECT_EQ(sdk->redPacketSwitch(), c.red) << c.json;
  }
  // "notready" and "fail" set separate flags: whether the ad can be opened, and how it ends once
  // open. "*" stands for the positions not named.
  ASSERT_TRUE(sdk->applySwitches(R"({"ad":{"gold_mfzs":"notready","extra_mfzs":"fail","*":"success"}})"));
  EXPECT_FALSE(sdk->adSetting("gold_mfzs").ready);
  EXPECT_FALSE(sdk->adSetting("extra_mfzs").success);
  EXPECT_TRUE(sdk->adSetting("other").ready);
}

TEST_F(DesktopSdkTest, FullScreenAdsAnswerInTheWireFormatAfterTheirTime) {
  // The pair is {ready, success}: this ad opens but ends without success, while the next one is
  // not ready, so its success flag never matters.
  sdk->setAd("extra_mfzs", {true, false});
  sdk->setAd("game_pause", {false, true});
  // The ads open at 10 and end at 12; the fixture leaves their length at its default of 2 seconds.
  at(10);
  call("openAd", {"gold_mfzs"});
  call("openAd", {"extra_mfzs"});
  call("openAd", {"game_pause"});  // not loaded: fails at once
  // Polled at the same time again: the failed ad's answer is due at once, while the two that
  // opened are still running.
  at(10);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, "game_pause#false#0");
  // The moment the ads end is when a run that jumps over idle time looks again.
  EXPECT_DOUBLE_EQ(sdk->nextDue(), 12);
  at(11.99);
  EXPECT_EQ(messages.size(), 1u);
  at(12);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[1].receiver, "ADManager");
  EXPECT_EQ(messages[1].method, "VideoCallBack");
  EXPECT_EQ(messages[1].message, "gold_mfzs#true#1000#desktop_gold_mfzs#desktop#video");
  // The first 17 characters are the position, the result and their separators; the rest is left
  // open.
  EXPECT_EQ(messages[2].message.substr(0, 17), "extra_mfzs#false#");
  // Infinity means that nothing is waiting to be sent.
  EXPECT_EQ(sdk->nextDue(), std::numeric_limits<double>::infinity());
}

TEST_F(DesktopSdkTest, BannersAndNativeBoxesStayUntilClosed) {
  call("openAd", {"banner"});
  // After the position come width, height, x and y, as the checks on the shown box below expect.
  call("openYsAd", {"load_msg", 300, 300, 20, 1000, 1});
  // Long after a full-screen ad would have ended, these two are still shown and have sent nothing.
  at(100);
  auto shown = sdk->shownAds();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, sandbox::ShownAd::Banner);
  EXPECT_EQ(shown[1].kind, sandbox::ShownAd::NativeBox);
  EXPECT_EQ(shown[1].x, 20);
  EXPECT_EQ(shown[1].y, 1000);
  EXPECT_EQ(shown[1].width, 300);
  EXPECT_TRUE(messages.empty());
  call("closeAd", {"banner"});
  call("closeAd", {"load_msg"});
  EXPECT_TRUE(sdk->shownAds().empty());
}

TEST_F(DesktopSdkTest, CashFaultsFailNeverAnswerOrAnswerLate) {
  // Faults are set by the action name that the reply carries, not by the Java method:
  // "guest_login" for netCashLogin.
  sdk->failNextCashCalls("guest_login", 1);
  call("netCashLogin");
  at(1);
  ASSERT_EQ(messages.size(), 1u);
  // A cash reply is a result, 1 for failure or 0 for success, then the action and a JSON body,
  // joined by "#". "1#guest_login#" is 14 characters, so the body starts at 14.
  EXPECT_EQ(cashReply(0).substr(0, 14), "1#guest_login#");
  EXPECT_EQ(json::parse(cashReply(0).substr(14))["message"], "服务器繁忙，请稍后再试");

  call("netCashLogin");  // the fault was for one call only
  at(2);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(cashReply(1).substr(0, 14), "0#guest_login#");

  sdk->setCashNeverAnswers("get_withdraw_config", true);
  call("netCashGetWithDrawConfig");
  at(100);
  EXPECT_EQ(messages.size(), 2u);
  // A call that is never answered must not count as due, or a run that jumps to the next due time
  // would stop for it.
  EXPECT_EQ(sdk->nextDue(), std::numeric_limits<double>::infinity());

  sdk->setCashExtraDelay("record_require", 5);
  call("netCashGetRecordRequire", {"pass"});
  // Called at 100: the usual 1 second plus the extra 5 makes 106, so 105 is still too early.
  EXPECT_DOUBLE_EQ(sdk->nextDue(), 106);
  at(105);
  EXPECT_EQ(messages.size(), 2u);
  at(106);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(cashReply(2).substr(0, 17), "0#record_require#");
}

TEST_F(DesktopSdkTest, CashFaultsCanBeSwitchedLikeTheOtherSwitches) {
  // With a delay of 0 the answers are due at once, so polling at 0 is enough.
  ASSERT_TRUE(sdk->applySwitches(R"({"cash":{"fail":{"guest_login":1},"never":{"get_user":true},"delay":0}})"));
  EXPECT_FALSE(sdk->applySwitches(R"({"cash":{"fail":{"guest_login":"x"}},"network":false})"));
  EXPECT_EQ(sdk->netState(), 1);  // the bad request changed nothing
  call("netCashLogin");
  call("netCashGetUserInfo", {"1", "t"});
  at(0);
  // Two calls but one message: the login fails by the first switch, and get_user is never
  // answered.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(cashReply(0).substr(0, 14), "1#guest_login#");
}

TEST_F(DesktopSdkTest, DeviceValuesComeFromConfiguration) {
  engine::Config c = engine::Config::parse(R"({"sdk":{"imei":"861234","prjid":"77","cashReplyDelay":0.1}})", "test");
  sandbox::DesktopSdkConfig read;
  read.Read(c);
  EXPECT_EQ(read.imei, "861234");
  EXPECT_EQ(read.prjid, "77");
  EXPECT_DOUBLE_EQ(read.cashReplyDelay, 0.1);
  // Not in the configuration, so the struct's own default stays.
  EXPECT_EQ(read.appid, sandbox::DesktopSdkConfig{}.appid);
}

// A number setting outside its range is refused by name and its default
// kept; those in range are taken.
TEST_F(DesktopSdkTest, NumberSettingsOutsideTheirRangeAreRefusedByName) {
  const sandbox::DesktopSdkConfig defaults;
  struct Case {
    const char* json;
    // The text that the warning must contain: the setting's full name and the refused value.
    const char* refused;  // nullptr: taken
  };
  // The last row takes values on the edge as well: a delay of 0 and one of 60 are accepted, where
  // -1 and 61 are refused above.
  const Case cases[] = {
      {R"({"sdk":{"cashReplyDelay":-1}})", "sdk.cashReplyDelay -1 is refused"},
      {R"({"sdk":{"cashReplyDelay":1e300}})", "sdk.cashReplyDelay 1e+300 is refused"},
      {R"({"sdk":{"socialReplyDelay":61}})", "sdk.socialReplyDelay 61 is refused"},
      {R"({"sdk":{"adSeconds":-0.5}})", "sdk.adSeconds -0.5 is refused"},
      {R"({"sdk":{"adEcpm":-3}})", "sdk.adEcpm -3 is refused"},
      {R"({"sdk":{"videoLimitOpenNum":1e12}})", "sdk.videoLimitOpenNum 1e+12 is refused"},
      {R"({"sdk":{"cashReplyDelay":0,"socialReplyDelay":60,"adSeconds":5,"adEcpm":200,"videoLimitOpenNum":3}})", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // One capture per case, made before Read, so a warning from an earlier case cannot satisfy
    // this one.
    testsupport::LogCapture log;
    sandbox::DesktopSdkConfig read;
    read.Read(engine::Config::parse(c.json, "test"));
    if (c.refused) {
      EXPECT_TRUE(log.has(c.refused, engine::log::Level::Warning));
      // Each refused case names one setting, yet all five are compared, so a refusal that touched
      // its neighbours would show.
      EXPECT_DOUBLE_EQ(read.cashReplyDelay, defaults.cashReplyDelay);
      EXPECT_DOUBLE_EQ(read.socialReplyDelay, defaults.socialReplyDelay);
      EXPECT_DOUBLE_EQ(read.adSeconds, defaults.adSeconds);
      EXPECT_EQ(read.adEcpm, defaults.adEcpm);
      EXPECT_EQ(read.videoLimitOpenNum, defaults.videoLimitOpenNum);
    } else {
      EXPECT_FALSE(log.has("refused"));
      EXPECT_DOUBLE_EQ(read.cashReplyDelay, 0);
      EXPECT_DOUBLE_EQ(read.socialReplyDelay, 60);
      EXPECT_DOUBLE_EQ(read.adSeconds, 5);
      EXPECT_EQ(read.adEcpm, 200);
      EXPECT_EQ(read.videoLimitOpenNum, 3);
    }
  }
}
