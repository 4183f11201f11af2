// One "pass" upload in flight: a late answer is waited for (the level counts
// once on the cash server), a try that gets no answer ends with the cash
// calls' time-out before the next goes, and while the upload waits the
// player is told why: a tip, or the no-network dialog whose retry sends it.
#include <gtest/gtest.h>

#include "game/cash/NetServe.h"
#include "sandbox/cash/CashService.h"
#include "game/core/Utils.h"
#include "game/sdk/netcash/NetCashManager.h"
#include "game/startup/ProgressUploads.h"
#include "RewardFixture.h"
#include "support/LogCapture.h"

namespace {

class PassUploadInFlightTest : public testsupport::RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    logInCountingLevels();
  }
  // The level's packet taken plainly: its upload goes before the money.
  void receivePlainly() {
    hb()->ShowPassLevelHb();
    advance(3.1);
    hb()->ReceiveBtn->click();
    takeReward();
  }
  int uploadsSent() {
    int n = 0;
    for (const auto& c : sdk().calls()) n += c.method == "netCashGetRecordRequire";
    return n;
  }
  int tips(const std::string& t) const { return log.count("ShowTips: " + t); }
  testsupport::LogCapture log;
};

TEST_F(PassUploadInFlightTest, ALateAnswerIsWaitedForAndTheLevelCountsOnce) {
  sdk().setCashExtraDelay("record_require", 7);
  const int level = UserData::LevelNum, before = UserData::redTicket;
  receivePlainly();
  advance(6);
  EXPECT_EQ(uploadsSent(), 1) << "no second upload while the first may still arrive";
  EXPECT_GE(tips(ProgressUploads::kTipSending), 1) << "the waiting board says why";
  advance(2);
  EXPECT_EQ(uploadsSent(), 1);
  EXPECT_GT(int(UserData::redTicket), before);
  EXPECT_EQ(UserData::LevelNum, level + 1);
  EXPECT_EQ(sdk().cash().ProgressOf(UserData::userInfo.userid, "pass"), 1) << "counted once on the server";
}

TEST_F(PassUploadInFlightTest, AnUnansweredTryEndsWithItsTimeOutAndTheNoNetworkDialogRetries) {
  sdk().setCashNeverAnswers("record_require", true);
  sdk().setNetState(0);
  const int before = UserData::redTicket;
  receivePlainly();
  advance(Zt::NetCashManager::kReplyTimeoutSeconds - 1);
  EXPECT_EQ(uploadsSent(), 1);
  advance(1.5);  // the time-out: a failed try, the dialog with its retry
  EXPECT_TRUE(PopUpPanel::This()->IsShown(PopUpPanel::kNotNet));
  EXPECT_EQ(uploadsSent(), 1);
  sdk().setCashNeverAnswers("record_require", false);
  sdk().setNetState(1);
  PopUpPanel::This()->node()->find(PopUpPanel::kNotNet)->find("TextBtn")->getComponent<engine::ui::Button>()->click();
  advance(1.5);  // the dialog's retry goes (before the 5 s)
  EXPECT_EQ(uploadsSent(), 2);
  EXPECT_GT(int(UserData::redTicket), before);
  advance(6);  // the timer's retry stands down
  EXPECT_EQ(uploadsSent(), 2);
}

TEST_F(PassUploadInFlightTest, UploadsGoOneAtATimeEachWithItsOwnAnswer) {
  std::vector<std::string> answered;
  ProgressUploads::Send("video", [&](bool ok) { answered.push_back(std::string("video ") + (ok ? "ok" : "failed")); });
  ProgressUploads::Send("pass", [&](bool ok) { answered.push_back(std::string("pass ") + (ok ? "ok" : "failed")); });
  EXPECT_EQ(uploadsSent(), 1);
  EXPECT_EQ(ProgressUploads::Waiting(), 2);
  advance(1);
  EXPECT_EQ(uploadsSent(), 2);
  EXPECT_EQ(answered, (std::vector<std::string>{"video ok", "pass ok"}));
  EXPECT_EQ(ProgressUploads::Waiting(), 0);
}

}  // namespace
