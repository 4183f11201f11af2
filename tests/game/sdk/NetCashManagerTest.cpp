/*
 * Checks how replies find their callbacks. GetNetCashInfo queues a callback under its action, and
 * GetNetCashInfoCallBack takes a message of the form code#action#text, removes the oldest callback
 * of that action and calls it with the outcome.
 */
#include "game/sdk/netcash/NetCashManager.h"

#include <gtest/gtest.h>

#include "LogLines.h"
#include "SdkFixture.h"

using Zt::NetCashManager;

namespace {
// The manager alone: replies come as messages posted by the test.
class NetCashRouting : public SdkFixture {
 protected:
  // The tag is captured by value, as the callback outlives this call.
  NetCashManager::NetCashInfoCallback record(std::string tag) {
    return [this, tag](bool ok, const std::string& action, const std::string& desc) {
      seen.push_back(tag + ":" + (ok ? "ok" : "fail") + ":" + action + ":" + desc);
    };
  }
  std::vector<std::string> seen;
};
}  // namespace

TEST_F(NetCashRouting, RepliesGoToTheOldestCallbackOfTheirAction) {
  auto* m = NetCashManager::Instance();
  m->GetNetCashInfo("get_user", record("first"));
  m->GetNetCashInfo("get_user", record("second"));
  m->GetNetCashInfo("bind_wx", record("bind"));
  // Just the first two '#' separate, so the text arrives whole as "a#b".
  m->GetNetCashInfoCallBack("0#get_user#a#b");
  m->GetNetCashInfoCallBack("1#bind_wx#{}");
  m->GetNetCashInfoCallBack("0#get_user#2");
  m->GetNetCashInfoCallBack("0#get_user#3");  // nobody waits any more
  EXPECT_EQ(seen, (std::vector<std::string>{"first:ok:get_user:a#b", "bind:fail:bind_wx:{}", "second:ok:get_user:2"}));
}

TEST_F(NetCashRouting, RepliesForActionsNobodyAskedForAreIgnored) {
  auto* m = NetCashManager::Instance();
  m->GetNetCashInfoCallBack("0#get_user#x");  // nothing ever queued
  m->GetNetCashInfo("get_user", record("user"));
  m->GetNetCashInfoCallBack("0#record_require#{}");
  m->GetNetCashInfoCallBack("0");
  m->GetNetCashInfoCallBack("");
  EXPECT_TRUE(seen.empty());
  // The code is compared as text: "00" is not "0" and so counts as a failure, yet it still reaches
  // the waiting callback.
  m->GetNetCashInfoCallBack("00#get_user#x");
  EXPECT_EQ(seen, std::vector<std::string>{"user:fail:get_user:x"});
}

TEST_F(NetCashRouting, TheLoggedReplyNeverShowsTheToken) {
  LogLines log;
  NetCashManager::Instance()->GetNetCashInfoCallBack(
      R"(0#guest_login#{"code":200,"data":{"apiToken":"secret-token-1","userid":"100001"}})");
  EXPECT_TRUE(log.contains("NetCash result = "));
  EXPECT_FALSE(log.contains("secret-token-1"));
  // The user id shows that the reply is still logged, with the token taken out.
  EXPECT_TRUE(log.contains("100001"));
}
