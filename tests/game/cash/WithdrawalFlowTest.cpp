// A withdrawal from the page through the desktop SDK: the WeChat user is
// bound first, the balance drops by the tier, the dialog shows the server's
// message, and the tiers are rebuilt from the replaced configuration. The
// access token is never logged.
#include <gtest/gtest.h>

#include "CashPagesFixture.h"
#include "sandbox/desktop/DesktopSdkConfig.h"

namespace {

class WithdrawalFlowTest : public CashPagesFixture {
 protected:
  std::string tiers() const override {
    return R"({"conditionList": [
      {"id": 1, "amount": "0.30", "total_num": 1,
       "requires": [{"type": "pass", "need": 1, "txt": "通关1关", "name": "闯关"}]},
      {"id": 2, "amount": "5.00", "total_num": 1,
       "requires": [{"type": "pass", "need": 50, "txt": "通关50关", "name": "闯关"}]}]})";
  }
};

TEST_F(WithdrawalFlowTest, ABoundPlayerWithdrawsTheFirstTier) {
  open();
  loginAndConfigure();
  bool uploaded = false;
  NetServe::This()->UpLoadingCumulativeNumber("pass", [&](bool ok) { uploaded = ok; });
  settle();
  ASSERT_TRUE(uploaded);
  setBalance(1.0f);
  showPage();
  ASSERT_EQ(page->ReallyTxToggles.size(), 2u);
  EXPECT_EQ(page->TXId, 1);
  EXPECT_EQ(text(page->HbNum), "1");

  page->NewTx();  // not bound yet: the WeChat user, the binding, then the withdrawal
  settle(2);
  EXPECT_EQ(std::string(UserData::openid), sandbox::DesktopSdkConfig{}.wxOpenId);
  EXPECT_GE(log.count("绑定成功"), 1);
  EXPECT_EQ(UserData::redTicket, Utils::YuanToHB(0.7f));
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"Reward"}));
  engine::Node* d = PopUpPanel::This()->node()->find("Reward");
  EXPECT_EQ(text(d->find("Bg/RewardTips/NumParent/Num")), "0.3");
  EXPECT_EQ(text(d->find("Bg/RewardTips/Top")), "成功提现");
  EXPECT_NE(text(d->find("Bg/RewardTips/Down")).find("提现成功"), std::string::npos);
  // The used tier is covered now; the next one is chosen.
  EXPECT_EQ(UserData::TXConfigsInfos.conditionList.at(0).total_num, 0);
  EXPECT_TRUE(page->ReallyTxToggles[0]->node()->find("NotSelete")->activeSelf());
  EXPECT_EQ(page->TXId, 2);
  EXPECT_EQ(count("fst_play6_show"), 1);
  // The dialog's button: its first-time event and the condition hint.
  d->find("TextBtn")->getComponent<engine::ui::Button>()->onClick.invoke();
  EXPECT_EQ(count("fst_play6_click"), 1);
  EXPECT_TRUE(GuideManager::Registered()->Bg->activeSelf());
  EXPECT_EQ(log.count(sandbox::DesktopSdkConfig{}.wxAccessToken), 0);
}

}  // namespace
