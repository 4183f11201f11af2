// The pass-level packet when the withdrawal tiers count levels: the "pass"
// unit goes to the cash server before the money, a failed upload is tried
// again every 5 s of real time, and the packet is paid and the level settled
// exactly once when the server has it.
#include <gtest/gtest.h>

#include "game/cash/NetServe.h"
#include "game/core/Utils.h"
#include "RewardFixture.h"
#include "support/LogCapture.h"

namespace {

class HbPanelUploadTest : public testsupport::RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    logInCountingLevels();
    sdk().failNextCashCalls("record_require", 2);
  }
};

TEST_F(HbPanelUploadTest, APlainReceivePaysOnceTheRetriedUploadGoesThrough) {
  testsupport::LogCapture log;
  const int level = UserData::LevelNum, before = UserData::redTicket;
  hb()->ShowPassLevelHb();
  advance(3.1);
  const float total = HbPanel::PlainTotal(hb()->reward(), hb()->bonusPercent());
  hb()->ReceiveBtn->click();
  takeReward();  // the upload goes before the money
  advance(0.5);
  EXPECT_EQ(log.count("服务器出错pass"), 1);
  EXPECT_EQ(int(UserData::redTicket), before);
  EXPECT_EQ(UserData::LevelNum, level) << "not settled while the server lacks the level";
  advance(4);
  EXPECT_EQ(log.count("服务器出错pass"), 1) << "nothing before the 5 s";
  advance(1.5);
  EXPECT_EQ(log.count("服务器出错pass"), 2);
  advance(5.5);
  EXPECT_EQ(int(UserData::redTicket) - before, Utils::YuanToHB(total));
  EXPECT_EQ(UserData::LevelNum, level + 1);
  advance(12);
  EXPECT_EQ(int(UserData::redTicket) - before, Utils::YuanToHB(total)) << "paid once";
  EXPECT_EQ(UserData::LevelNum, level + 1) << "settled once";
  EXPECT_EQ(log.count("已上传任务pass"), 1);
}

TEST_F(HbPanelUploadTest, AMultipliedReceiveWaitsWithThePanelOpenAndItsButtonsAtRest) {
  const int level = UserData::LevelNum, before = UserData::redTicket;
  hb()->ShowPassLevelHb();
  advance(2.2);  // the interstitial of the opening closes
  hb()->MoreReceiveBtn->click();
  advance(2.2 + 0.5);  // the video plays, the first upload fails
  EXPECT_TRUE(shown(hb()));
  EXPECT_TRUE(hb()->busy());
  EXPECT_FALSE(hb()->ReceiveBtn->interactable());
  EXPECT_FALSE(hb()->MoreReceiveBtn->interactable());
  hb()->Receive();  // a press meanwhile does nothing
  EXPECT_EQ(int(UserData::redTicket), before);
  advance(11);
  EXPECT_FALSE(shown(hb()));
  EXPECT_NE(takeReward(), "") << "the dialog comes once the server has the level";
  EXPECT_GT(int(UserData::redTicket), before);
  const int paid = UserData::redTicket;
  EXPECT_EQ(UserData::LevelNum, level + 1);
  advance(12);
  EXPECT_EQ(int(UserData::redTicket), paid);
  EXPECT_EQ(UserData::LevelNum, level + 1);
}

}  // namespace
