// The cash account service end to end: NetCashManager -> bridge -> desktop
// SDK -> sandbox cash server -> GetNetCashInfoCallBack between frames.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/sdk/netcash/NetCashManager.h"
#include "SdkFixture.h"

using nlohmann::json;
using Zt::NetCashManager;

namespace {
class CashThroughBridge : public SdkFixture {
 protected:
  // One answer as a callback delivered it; arrived tells a failed answer from one that has not
  // come yet.
  struct Reply {
    bool ok = false;
    std::string action;
    json body;
    bool arrived = false;
  };
  // The callback writes into r by reference, so the Reply must live until the answer has come.
  NetCashManager::NetCashInfoCallback into(Reply& r) {
    return [&r](bool ok, const std::string& action, const std::string& desc) {
      r = {ok, action, json::parse(desc), true};
    };
  }
  // Waits out the reply delay of the desktop SDK.
  void settle() { engine::Engine::advance(config.cashReplyDelay + 0.1); }
  // Finds a tier by its amount text, such as "0.30". A missing one gives a null json, which the
  // test checks with is_null before reading the id.
  static json tier(const json& lists, const std::string& amount) {
    for (const auto& t : lists["conditionList"])
      if (t["amount"] == amount) return t;
    return {};
  }
};
}  // namespace

TEST_F(CashThroughBridge, LoginProgressConfigurationAndWithdrawals) {
  auto* cash = NetCashManager::Instance();
  Reply login, user, progress, config1, refused, bind, granted;

  // Login comes first because the user id and token for the next call are taken from its answer.
  cash->NetCashLogin(into(login));
  EXPECT_FALSE(login.arrived);  // answers come between frames, after the delay
  settle();
  ASSERT_TRUE(login.arrived);
  ASSERT_TRUE(login.ok);
  EXPECT_EQ(login.action, "guest_login");
  std::string userId = login.body["data"]["userid"], token = login.body["data"]["apiToken"];

  cash->NetCashGetUserInfo(userId, token, into(user));
  settle();
  EXPECT_TRUE(user.ok);
  EXPECT_EQ(user.body["data"]["userid"], userId);

  // The first tier wants a few passed levels.
  cash->NetCashWithDrawConfig(into(config1));
  settle();
  ASSERT_TRUE(config1.ok);
  json first = tier(config1.body["data"]["withDrawConfig"], "0.30");
  ASSERT_FALSE(first.is_null());
  // The number of passes is read from the configuration, so the test follows the server's tiers
  // instead of a fixed count.
  int need = first["requires"][0]["need"];
  std::string drawId = std::to_string(first["id"].get<int>());

  // Asked before binding on purpose: with neither the account bound nor the levels passed, the
  // binding is what the refusal names.
  cash->NetCashRequireWithDraw(drawId, "wx", 0.3f, into(refused));
  settle();
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.action, "require_withdraw");
  EXPECT_EQ(refused.body["message"], "请先绑定微信");

  cash->NetCashBindWX(config.wxOpenId, config.wxAccessToken, config.wxNickName, "", into(bind));
  settle();
  EXPECT_TRUE(bind.ok);
  EXPECT_EQ(bind.body["data"]["bindSucc"], true);

  // Several uploads in one frame are answered in order.
  std::vector<int> reals;
  for (int i = 0; i < need; ++i) {
    cash->NetCashRecordRequire("pass", [&](bool ok, const std::string&, const std::string& desc) {
      EXPECT_TRUE(ok);
      // Each answer carries the progress at that upload, so with a need of 3 the values come back
      // as 1, 2, 3.
      reals.push_back(tier(json::parse(desc)["data"], "0.30")["requires"][0]["real"]);
    });
  }
  settle();
  std::vector<int> expected;
  for (int i = 1; i <= need; ++i) expected.push_back(i);
  EXPECT_EQ(reals, expected);

  // The same request as the refused one; it now passes, since the account is bound and the levels
  // are recorded.
  cash->NetCashRequireWithDraw(drawId, "wx", 0.3f, into(granted));
  settle();
  ASSERT_TRUE(granted.ok);
  EXPECT_EQ(granted.body["data"]["withdrawSucc"], true);
  EXPECT_EQ(tier(granted.body["data"]["withDrawConfig"], "0.30")["total_num"], 0);
  EXPECT_EQ(granted.body["data"]["withdrawHistory"].size(), 1u);
  EXPECT_TRUE(cash->dicFunc["require_withdraw"].empty());
}

TEST_F(CashThroughBridge, AFailedCallReachesItsCallerAndTheNextSucceeds) {
  sdk->failNextCashCalls("guest_login", 1);
  auto* cash = NetCashManager::Instance();
  Reply a, b;
  cash->NetCashLogin(into(a));
  // Both logins are queued before time moves, so the single planned failure meets the first and
  // the second caller gets its own answer.
  cash->NetCashLogin(into(b));
  settle();
  EXPECT_FALSE(a.ok);
  EXPECT_FALSE(a.body["message"].get<std::string>().empty());
  EXPECT_TRUE(b.ok);
}
