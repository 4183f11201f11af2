// Every operation of the bridge's wire table, called through its service's
// Android implementation, checked against what the desktop SDK received:
// Java method name, argument types and values, and the typed result.
#include <gtest/gtest.h>

#include <functional>

#include "game/sdk/ad/ADAndroid.h"
#include "game/sdk/core/CoreAndroid.h"
#include "game/sdk/netcash/NetCashAndroid.h"
#include "game/sdk/pay/PayBase.h"
#include "game/sdk/social/SocialAndroid.h"
#include "game/sdk/tj/TjAndroid.h"
#include "game/sdk/xyx/XyxBase.h"
#include "SdkFixture.h"
#include "game/sdk/AndroidBridge.h"

using engine::native::Arg;
using engine::native::Args;
using engine::native::Result;
using engine::native::StringMap;

namespace {
class WireTable : public SdkFixture {};

// One operation with what the SDK must have recorded for it. The operation text only labels a
// failure; call runs the service method and hands back its answer for comparison with the SDK's
// own.
struct Row {
  const char* operation;
  std::function<Result()> call;  // answers the typed result the service read
  const char* method;
  Args args;
};
}  // namespace

TEST_F(WireTable, EveryWireTableOperationReachesItsJavaMethodWithTypedArguments) {
  // With these settings IsAdReady answers false for this position, which the checks after the loop
  // rely on.
  sdk->setAd("gold_mfzs", {false, true});
  // The Android implementations are built directly, so the test does not depend on which variant a
  // manager would pick. The rows below hold references to these objects, which therefore have to
  // outlive the table.
  Zt::ADAndroid ad;
  Zt::CoreAndroid core;
  Zt::NetCashAndroid cash;
  Zt::PayAndroid pay;
  Zt::SocialAndroid social;
  Zt::TjAndroid tj;
  Zt::XyxAndroid xyx;
  StringMap attrs{{"level_id", "12"}, {"a", "1"}};
  // Adapts a call without an answer to the table: it runs f and returns an empty Result, which
  // must then equal the result the SDK recorded. The inner lambda copies f, because the parameter
  // is gone by the time the row is run.
  auto none = [](auto f) { return [f] { f(); return Result(); }; };
  // Names and arguments do not map one to one. OpenAd with a rectangle goes to openYsAd with five
  // arguments, while OpenYsAd sends a sixth, the integer 1; the three forms of TJCustomEvent share
  // one Java name and differ only in their arguments; and NetCashRecordRequire calls
  // netCashGetRecordRequire. The expected values carry types too: 0.3f has to arrive as a float
  // and true as a boolean. Integer answers are cast to std::int32_t to give Result a fixed integer
  // type.
  const Row rows[] = {
      {"ADAndroid.OpenAd", none([&] { ad.OpenAd("extra_win"); }), "openAd", {"extra_win"}},
      {"ADAndroid.OpenAd(rect)", none([&] { ad.OpenAd("load_msg", 100, 200, 10, 20); }), "openYsAd",
       {"load_msg", 100, 200, 10, 20}},
      {"ADAndroid.OpenYsAd", none([&] { ad.OpenYsAd("Hutui", 100, 200, 10, 20); }), "openYsAd",
       {"Hutui", 100, 200, 10, 20, 1}},
      {"ADAndroid.CloseAd", none([&] { ad.CloseAd("banner"); }), "closeAd", {"banner"}},
      {"ADAndroid.IsAdReady", [&] { return Result(ad.IsAdReady("gold_mfzs")); }, "isAdReady", {"gold_mfzs"}},
      {"ADAndroid.IsAdBeOpenInLevel", [&] { return Result(ad.IsAdBeOpenInLevel("game_in", 7)); },
       "isAdBeOpenInLevel", {"game_in", 7}},
      {"ADAndroid.GetAdPositionParam", [&] { return Result(ad.GetAdPositionParam("game_in", "p")); },
       "getAdPositionParam", {"game_in", "p"}},
      {"ADAndroid.IsAdTypeExist", [&] { return Result(ad.IsAdTypeExist("game_in")); }, "isAdTypeExist",
       {"game_in"}},
      {"ADAndroid.GetVideoLimitOpenNum", [&] { return Result(std::int32_t(ad.GetVideoLimitOpenNum())); },
       "getVideoLimitOpenNum", {}},
      {"CoreAndroid.GetPrjid", [&] { return Result(core.GetPrjid()); }, "getPrjid", {}},
      {"CoreAndroid.GetAppid", [&] { return Result(core.GetAppid()); }, "getAppid", {}},
      {"CoreAndroid.GetLsn", [&] { return Result(core.GetLsn()); }, "getLsn", {}},
      {"CoreAndroid.GetImei", [&] { return Result(core.GetImei()); }, "getImei", {}},
      {"CoreAndroid.GetPackageName", [&] { return Result(core.GetPackageName()); }, "getPackageName", {}},
      {"CoreAndroid.GetNetState", [&] { return Result(std::int32_t(core.GetNetState())); }, "getNetState", {}},
      {"CoreAndroid.GetCustomSwitch", [&] { return Result(core.GetCustomSwitch("redpacket")); },
       "getCustomSwitch", {"redpacket"}},
      {"CoreAndroid.OpenPrivacyPolicy", none([&] { core.OpenPrivacyPolicy(); }), "openPrivacyPolicy", {}},
      {"CoreAndroid.OpenDialogWeb", none([&] { core.OpenDialogWeb("https://example.com/tx", "提现说明"); }),
       "openDialogWeb", {"https://example.com/tx", "提现说明"}},
      {"NetCashAndroid.NetCashLogin", none([&] { cash.NetCashLogin(); }), "netCashLogin", {}},
      {"NetCashAndroid.NetCashGetUserInfo", none([&] { cash.NetCashGetUserInfo("100001", "tok"); }),
       "netCashGetUserInfo", {"100001", "tok"}},
      {"NetCashAndroid.NetCashBindWX", none([&] { cash.NetCashBindWX("o1", "at", "nick", "http://h"); }),
       "netCashBindWX", {"o1", "at", "nick", "http://h"}},
      {"NetCashAndroid.NetCashRecordRequire", none([&] { cash.NetCashRecordRequire("pass"); }),
       "netCashGetRecordRequire", {"pass"}},
      {"NetCashAndroid.NetCashWithDrawConfig", none([&] { cash.NetCashWithDrawConfig(); }),
       "netCashGetWithDrawConfig", {}},
      {"NetCashAndroid.NetCashRequireWithDraw", none([&] { cash.NetCashRequireWithDraw("1", "wx", 0.3f); }),
       "netCashGetRequireWithDraw", {"1", "wx", 0.3f}},
      {"PayAndroid.IsSupportExit", [&] { return Result(pay.IsSupportExit()); }, "isSupportExit", {}},
      {"PayAndroid.OpenExitGame", none([&] { pay.OpenExitGame(); }), "openExitGame", {}},
      {"SocialAndroid.GetUserInfo", none([&] { social.GetUserInfo(1); }), "getUserInfo", {1}},
      {"TjAndroid.TJCustomEvent(id)", none([&] { tj.TJCustomEvent("level_success"); }), "TJCustomEvent",
       {"level_success"}},
      {"TjAndroid.TJCustomEvent(id,label)", none([&] { tj.TJCustomEvent("level_enter", "level_id"); }),
       "TJCustomEvent", {"level_enter", "level_id"}},
      {"TjAndroid.TJCustomEvent(id,map)", none([&] { tj.TJCustomEvent("level_enter", attrs); }), "TJCustomEvent",
       {"level_enter", attrs}},
      {"XyxAndroid.Exposure", none([&] { xyx.Exposure("l", "s"); }), "exposure", {"l", "s"}},
      {"XyxAndroid.XyxAdClickExposure", none([&] { xyx.XyxAdClickExposure(true, "ad7"); }), "xyxAdClickExposure",
       {true, "ad7"}},
      {"XyxAndroid.OpenMiniProgram", none([&] { xyx.OpenMiniProgram("gh_1", "/p"); }), "openMiniProgram",
       {"gh_1", "/p"}},
      {"XyxAndroid.DownloadApp", none([&] { xyx.DownloadApp("https://d"); }), "downloadApp", {"https://d"}},
  };
  for (const auto& row : rows) {
    // Counting first limits the check to the calls this row makes, whatever earlier rows left in
    // the record.
    size_t before = sdk->callCount();
    Result seen = row.call();
    auto calls = sdk->callsSince(before);
    // Exactly one call is required, and the test stops otherwise, as calls[0] is read next.
    ASSERT_EQ(calls.size(), 1u) << row.operation;
    EXPECT_EQ(calls[0].method, row.method) << row.operation;
    EXPECT_EQ(calls[0].args, row.args) << row.operation << ": " << engine::native::describe(calls[0].args);
    // Compares what the service handed on with what the SDK answered, so a value changed or
    // replaced by a default on the way shows up.
    EXPECT_EQ(calls[0].result, seen) << row.operation;
  }
  // The results the services read are the SDK's answers.
  EXPECT_FALSE(ad.IsAdReady("gold_mfzs"));
  // The loop compares the two ends of one call, which could also agree on a wrong value; this ties
  // the answer to the configuration.
  EXPECT_EQ(core.GetImei(), config.imei);
  EXPECT_EQ(core.GetCustomSwitch("redpacket"), "1");
  EXPECT_FALSE(pay.IsSupportExit());
}

TEST_F(WireTable, AMethodWithWrongArgumentTypesFailsLikeAMissingJavaMethod) {
  auto* bridge = Zt::AndroidBridge::Instance();
  // Five arguments fit openYsAd, as in the OpenAd row with a rectangle, but 1.0f stands where an
  // integer is expected and is not converted.
  EXPECT_THROW(bridge->CallFun("openYsAd", {"x", 1.0f, 2, 3, 4}), engine::native::NativeCallError);
  // Here the argument fits and the requested result does not: isAdReady answers a boolean, and int
  // is asked for.
  EXPECT_THROW(bridge->CallFun<int>("isAdReady", {"x"}), engine::native::NativeCallError);
  EXPECT_THROW(bridge->CallFun("noSuchMethod"), engine::native::NativeCallError);
}
