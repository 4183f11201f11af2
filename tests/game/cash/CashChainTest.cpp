// The whole cash chain: game controller -> NetServe -> NetCashManager ->
// bridge -> desktop SDK -> sandbox cash server, and the replies back between
// frames; with refused, granted and cut-short replies. The account token
// must reach the store and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "CashFixture.h"
#include "engine/store/PrefStore.h"
#include "game/screens/UiManager.h"
#include "game/sdk/ad/AD.h"
#include "game/sdk/ad/ADManager.h"
#include "game/startup/GameContral.h"
#include "sandbox/desktop/DesktopSdkConfig.h"
#include "support/LogCapture.h"

namespace {

using testsupport::LogCapture;

class CashChainTest : public CashFixture {
 protected:
  std::string readAnalytics() {
    std::ifstream in(dataDir() / "analytics.jsonl", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  const amountList& firstTier() { return UserData::TXConfigsInfos.conditionList.at(0); }
  std::pair<bool, std::string> withdraw(const amountList& tier) {
    std::pair<bool, std::string> told{false, "(no answer)"};
    NetServe::This()->CumulativeTx(std::to_string(tier.id), "wx", std::stof(tier.amount),
                                   [&](bool ok, const std::string& text) { told = {ok, text}; });
    settle();
    return told;
  }
};

TEST_F(CashChainTest, LoginConfigurationProgressAndWithdrawalsThroughTheDesktopSdk) {
  LogCapture log;
  GameContral* contral = GameContral::This();

  contral->Login();
  settle();
  ASSERT_TRUE(contral->IsLoginFinish);
  const std::string userid = prefs().getString("UserInfo.userid");
  const std::string token = prefs().getString("UserInfo.apiToken");
  EXPECT_FALSE(userid.empty());
  ASSERT_GE(token.size(), 16u);

  contral->IsLoginFinish = false;
  contral->checkGetUserInfo();
  settle();
  EXPECT_TRUE(contral->IsLoginFinish);

  int configured = 0;
  contral->SendGetTixianConfigToServer([&] { ++configured; });
  settle();
  ASSERT_EQ(configured, 1);
  ASSERT_EQ(firstTier().amount, "0.30");
  ASSERT_EQ(firstTier().Requires.at(0).type, "pass");
  const int need = firstTier().Requires[0].need;
  EXPECT_EQ(firstTier().Requires[0].real, 0);
  EXPECT_TRUE(UserData::reallyTx_pass);
  EXPECT_TRUE(UserData::reallyTx_video);

  // Not yet bound to WeChat: refused, the configuration as it was.
  const auto before = UserData::TXConfigsInfos.conditionList;
  auto refused = withdraw(firstTier());
  EXPECT_FALSE(refused.first);
  EXPECT_EQ(refused.second, "请先绑定微信");
  EXPECT_EQ(UserData::TXConfigsInfos.conditionList, before);

  sandbox::DesktopSdkConfig wx;
  bool bound = false;
  NetServe::This()->BindWX(wx.wxOpenId, wx.wxAccessToken, wx.wxNickName, "", [&](bool ok) { bound = ok; });
  settle();
  ASSERT_TRUE(bound);

  // Progress: passed levels, and a watched video through the ad bookkeeping.
  int uploaded = 0;
  for (int i = 0; i < need; ++i) contral->UpLoadTXTaskNum("pass", [&] { ++uploaded; });
  settle(need * 0.3);  // one at a time, each after the answer to the one before
  EXPECT_EQ(uploaded, need);
  EXPECT_EQ(firstTier().Requires[0].real, need);
  bool played = false;
  AD::OpenVideo("video_task", [&] { played = true; }, nullptr, nullptr);
  advance(3);  // the desktop SDK's stand-in ad plays for 2 s
  ASSERT_TRUE(played);
  EXPECT_EQ(UserData::TXConfigsInfos.conditionList.at(1).Requires.at(1).type, "video");
  EXPECT_EQ(UserData::TXConfigsInfos.conditionList.at(1).Requires.at(1).real, 1);

  auto granted = withdraw(firstTier());
  EXPECT_TRUE(granted.first);
  EXPECT_NE(granted.second.find("提现成功"), std::string::npos) << granted.second;
  EXPECT_EQ(firstTier().total_num, 0);
  ASSERT_EQ(UserData::TXConfigsInfos.withdrawHistory.size(), 1u);
  EXPECT_EQ(UserData::TXConfigsInfos.withdrawHistory[0].amount, "0.30元");

  // The token is in the store only: no log line, analytics line or call record.
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
  EXPECT_EQ(log.count(wx.wxAccessToken), 0);
  EXPECT_EQ(readAnalytics().find(token), std::string::npos);
  EXPECT_EQ(sdk().callsJson().find(token), std::string::npos);
  EXPECT_EQ(sdk().callsJson().find(wx.wxAccessToken), std::string::npos);
}

TEST_F(CashChainTest, CutShortRepliesAreFailedCallsAndTheRetriesRecover) {
  GameContral* contral = GameContral::This();
  sdk().garbleNextCashReplies("guest_login", 1);
  LogCapture log;
  contral->Login();
  settle();
  EXPECT_FALSE(contral->IsLoginFinish);
  EXPECT_EQ(prefs().getString("UserInfo.userid"), "");
  EXPECT_TRUE(log.has("NetServe.onLogin: the reply is not a JSON object", engine::log::Level::Error));
  contral->Login();
  settle();
  ASSERT_TRUE(contral->IsLoginFinish);

  sdk().garbleNextCashReplies("get_withdraw_config", 1);
  int configured = 0;
  contral->SendGetTixianConfigToServer([&] { ++configured; });
  settle();
  EXPECT_TRUE(contral->IsLoadTxConfigs);  // the loading screen goes on
  EXPECT_EQ(configured, 0);
  EXPECT_TRUE(UserData::TXConfigsInfos.conditionList.empty());
  advance(5);
  EXPECT_EQ(configured, 1);
  EXPECT_FALSE(UserData::TXConfigsInfos.conditionList.empty());

  // A cut-short upload reply keeps the lists; the server counted it anyway,
  // and the next reply shows both.
  sdk().garbleNextCashReplies("record_require", 1);
  const auto lists = UserData::TXConfigsInfos.conditionList;
  int uploaded = 0;
  contral->UpLoadTXTaskNum("pass", [&] { ++uploaded; });
  settle();
  EXPECT_EQ(uploaded, 0);
  EXPECT_TRUE(log.has("服务器出错pass"));
  EXPECT_EQ(UserData::TXConfigsInfos.conditionList, lists);
  contral->UpLoadTXTaskNum("pass", [&] { ++uploaded; });
  settle();
  EXPECT_EQ(uploaded, 1);
  EXPECT_EQ(firstTier().Requires[0].real, 2);
}

}  // namespace
