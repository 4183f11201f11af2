/*
 * Checks where a bridge call goes and how its result is typed. The fixtures differ in what the
 * desktop SDK pretends to have: with the bridge class, calls go there; without it they go to the
 * activity; with neither, nothing is called and the default of the asked type comes back.
 */
#include "game/sdk/AndroidBridge.h"

#include <gtest/gtest.h>

#include "LogLines.h"
#include "SdkFixture.h"

namespace {
class BridgeWithoutClass : public SdkFixture {
  void configure(sandbox::DesktopSdkConfig& c) override { c.hasBridgeClass = false; }
};
class BridgeWithoutActivity : public SdkFixture {
  void configure(sandbox::DesktopSdkConfig& c) override {
    c.hasBridgeClass = false;
    c.hasActivity = false;
  }
};
class Bridge : public SdkFixture {};
}  // namespace

TEST_F(Bridge, CallsTheBridgeClassWithTypedResults) {
  auto* b = Zt::AndroidBridge::Instance();
  EXPECT_TRUE(b->androidBridgeClass);
  EXPECT_EQ(b->CallFun<std::string>("getImei"), config.imei);
  EXPECT_EQ(b->CallFun<int>("getNetState"), 1);
  EXPECT_TRUE(b->CallFun<bool>("isAdReady", {"x"}));
  EXPECT_FALSE(sdk->calls().back().onActivity);
}

TEST_F(BridgeWithoutClass, WarnsAndSendsEveryCallToTheActivity) {
  // The log is opened before the first Instance call, because the warning is written while the
  // singleton initialises.
  LogLines log;
  auto* b = Zt::AndroidBridge::Instance();
  EXPECT_TRUE(log.has("AndroidBridge:OnsingletonInit can't find 'com.tessera.game.AndroidBridge'"));
  EXPECT_EQ(b->CallFun<std::string>("getPrjid"), config.prjid);
  EXPECT_TRUE(sdk->calls().back().onActivity);
}

TEST_F(BridgeWithoutActivity, ReportsTheMissingActivityAndAnswersDefaults) {
  LogLines log;
  auto* b = Zt::AndroidBridge::Instance();
  EXPECT_TRUE(log.has("AndroidManger curActivity is null !"));
  EXPECT_EQ(b->CallFun<std::string>("getImei"), "");
  EXPECT_FALSE(b->CallActivityFun<bool>("isAdReady", {"x"}));
  b->CallFun("openAd", {"x"});
  // Not even the void call reached the SDK.
  EXPECT_TRUE(sdk->calls().empty());
}
