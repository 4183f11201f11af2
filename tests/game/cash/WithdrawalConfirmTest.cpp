// A withdrawal whose reply is cut short, late or never comes is confirmed
// with the cash server, never guessed: the balance drops once exactly when
// the server's history has the withdrawal and stays when it has not, also
// when the game is killed between the request and its confirmation.
#include <gtest/gtest.h>

#include "CashPagesFixture.h"
#include "game/cash/PendingWithdrawal.h"
#include "game/core/MoneyLedger.h"
#include "game/sdk/netcash/NetCashManager.h"
#include "game/startup/GameContral.h"

namespace {

class WithdrawalConfirmTest : public CashPagesFixture {
 protected:
  std::string tiers() const override {
    return R"({"conditionList": [
      {"id": 1, "amount": "0.30", "total_num": 2,
       "requires": [{"type": "pass", "need": 1, "txt": "通关1关", "name": "闯关"}]}]})";
  }
  // A bound player with 1 yuan, the page shown, the first tier chosen.
  void ready() {
    open();
    loginAndConfigure();
    bool uploaded = false;
    NetServe::This()->UpLoadingCumulativeNumber("pass", [&](bool ok) { uploaded = ok; });
    settle();
    ASSERT_TRUE(uploaded);
    UserData::openid = sandbox::DesktopSdkConfig{}.wxOpenId;
    bool bound = false;
    const sandbox::DesktopSdkConfig c;
    NetServe::This()->BindWX(c.wxOpenId, c.wxAccessToken, c.wxNickName, c.wxHeadUrl, [&](bool ok) { bound = ok; });
    settle();
    ASSERT_TRUE(bound);
    GameContral::This()->AddMoney(1.0f, LedgerKind::TestPanel);
    for (const auto& d : PopUpPanel::This()->node()->children())
      if (d->activeSelf() && d->name() != "Idle") PopUpPanel::This()->Close(d.get());
    showPage();
    ASSERT_EQ(page->TXId, 1);
  }
  int withdrawalRows() {
    int n = 0;
    for (const LedgerRow& r : MoneyLedger::Rows()) n += r.kind == LedgerKind::Withdrawal;
    return n;
  }
  // Withdrawals the cash server paid, as the game last heard them.
  static int serverPaid() { return int(UserData::TXConfigsInfos.withdrawHistory.size()); }
  std::string buttonLine() { return text(page->TXBtn->node()->find("Text")); }
  void expectLedgerClean() {
    auto check = MoneyLedger::CheckRows(MoneyLedger::Rows(), UserData::redTicket);
    EXPECT_TRUE(check.addsUp()) << check.Text();
  }
};

struct UnknownCase {
  const char* fault;  // how the withdrawal's reply goes wrong
  bool serverPays;    // whether the cash server did pay it
};

class UnknownWithdrawalTest : public WithdrawalConfirmTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownWithdrawalTest, IsDebitedOnceExactlyWhenTheServerHasIt) {
  const UnknownCase c = GetParam();
  ready();
  const std::string fault = c.fault;
  if (fault == "garble") sdk().garbleNextCashReplies("require_withdraw", 1);
  if (fault == "late") sdk().setCashExtraDelay("require_withdraw", 12);
  if (fault == "never") sdk().setCashNeverAnswers("require_withdraw", true);

  page->NewTx();
  settle();
  if (fault != "garble") {  // no answer yet: nothing guessed, no second press
    EXPECT_EQ(UserData::redTicket, Utils::YuanToHB(1.0f));
    EXPECT_TRUE(PendingWithdrawal::Waiting());
    EXPECT_EQ(buttonLine(), PendingWithdrawal::kButtonConfirming);
    page->NewTx();
    EXPECT_EQ(callsOf("netCashGetRequireWithDraw"), 1);
    EXPECT_GE(tips(PendingWithdrawal::kTipConfirming), 1);
  }
  advance(Zt::NetCashManager::kReplyTimeoutSeconds + 1);  // the time-out, then the server's word
  advance(3);                                              // the late reply comes too, to nobody
  EXPECT_FALSE(PendingWithdrawal::Waiting());
  EXPECT_EQ(serverPaid(), c.serverPays ? 1 : 0);
  EXPECT_EQ(UserData::redTicket, Utils::YuanToHB(c.serverPays ? 0.7f : 1.0f));
  EXPECT_EQ(withdrawalRows(), c.serverPays ? 1 : 0);
  EXPECT_EQ(buttonLine(), "立即提现");
  EXPECT_EQ(tips(PendingWithdrawal::kTipNotPaid), c.serverPays ? 0 : 1);
  if (c.serverPays) {
    EXPECT_TRUE(PopUpPanel::This()->IsShown(PopUpPanel::kReward));
  }
  expectLedgerClean();

  if (!c.serverPays) {  // the service is back: the next press withdraws
    sdk().setCashNeverAnswers("require_withdraw", false);
    page->NewTx();
    settle();
    EXPECT_EQ(serverPaid(), 1);
    EXPECT_EQ(UserData::redTicket, Utils::YuanToHB(0.7f));
    EXPECT_EQ(withdrawalRows(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, UnknownWithdrawalTest,
                         ::testing::Values(UnknownCase{"garble", true}, UnknownCase{"late", true},
                                           UnknownCase{"never", false}),
                         [](const auto& info) { return std::string(info.param.fault); });

TEST_F(WithdrawalConfirmTest, AKillBeforeTheConfirmationConfirmsAtTheNextStart) {
  ready();
  sdk().garbleNextCashReplies("require_withdraw", 1);
  sdk().failNextCashCalls("get_withdraw_config", 1000);  // the server's word does not come in this run
  page->NewTx();
  settle(8);
  ASSERT_TRUE(PendingWithdrawal::Waiting());
  EXPECT_EQ(UserData::redTicket, Utils::YuanToHB(1.0f));
  EXPECT_EQ(withdrawalRows(), 0);

  restartRun();  // killed: the next start finds the withdrawal pending
  sdk().failNextCashCalls("get_withdraw_config", 0);  // and the server answering again
  open();
  bool in = false;
  NetServe::This()->GetUserInfo([&](bool ok) { in = ok; });
  settle();
  ASSERT_TRUE(in);
  settle(6);  // the game screen's ask is answered (again, once the account is confirmed)
  EXPECT_FALSE(PendingWithdrawal::Waiting());
  EXPECT_EQ(UserData::redTicket, Utils::YuanToHB(0.7f));
  EXPECT_EQ(withdrawalRows(), 1);
  EXPECT_EQ(serverPaid(), 1);
  expectLedgerClean();
  // Later configurations decide nothing again.
  GameContral::This()->SendGetTixianConfigToServer();
  settle();
  EXPECT_EQ(withdrawalRows(), 1);
}

TEST_F(WithdrawalConfirmTest, ARefusalEndsThePendingWithdrawalWithTheServersMessage) {
  ready();
  sdk().failNextCashCalls("require_withdraw", 1);
  page->NewTx();
  settle();
  EXPECT_FALSE(PendingWithdrawal::Waiting());
  EXPECT_EQ(UserData::redTicket, Utils::YuanToHB(1.0f));
  EXPECT_EQ(tips("服务器繁忙，请稍后再试"), 1);
  EXPECT_EQ(withdrawalRows(), 0);
}

}  // namespace
