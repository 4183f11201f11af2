// The condition-withdrawal view: the level strip, the countdown strip of an
// open chance, taking the chance, and one countdown task however often the
// view is shown.
#include <gtest/gtest.h>

#include "CashPagesFixture.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"

namespace {

class ConditionTxPanelTest : public CashPagesFixture {
 protected:
  ConditionTxPanel* view() { return page->ConditionTxPanel_; }
  // The game screen with a chance open, secondsLeft to go (as the screen
  // manager leaves it when the level count reaches its maximum).
  void openWithChance(int secondsLeft) {
    open();
    DataPrefabs::SetString(PrefKeys::ConditionTxTime, wholeNow().addSeconds(secondsLeft).toText());
    UserData::ConditionTxTime = "running";
  }
};

TEST_F(ConditionTxPanelTest, TheLevelStripCountsTheMissingLevels) {
  UserData::ConditionTxMaxNum = 10;
  UserData::ConditionTxNum = 7;
  open();
  showPage();
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(view()->ConditionTxObj->activeInHierarchy());
  EXPECT_EQ(text(view()->Title), "距离下次提现机会，还差<color=#FB7534>3</color>关");
  EXPECT_EQ(view()->progress->maxValue(), 10);
  EXPECT_EQ(view()->progress->value(), 7);
  EXPECT_FALSE(view()->TimeTxObj->activeSelf());  // no chance open
  view()->TXBtn->onClick.invoke();
  EXPECT_EQ(tips("还差3关即可提现"), 1);
}

TEST_F(ConditionTxPanelTest, AnOpenChanceShowsItsCountdownAtOnceAndCounts) {
  openWithChance(6 * 60 + 20);
  DataPrefabs::SetBool(PrefKeys::guide_ShowTimeTxObj, true);  // the hint has its own test
  showPage();
  ASSERT_TRUE(view()->TimeTxObj->activeInHierarchy());
  EXPECT_EQ(text(view()->time_Title), "本次提现机会即将失效，剩余<color=#FF7F18>06:20</color>");
  EXPECT_EQ(view()->time_progress->maxValue(), 10);
  EXPECT_EQ(view()->time_progress->value(), 3);
  advance(1.02);
  EXPECT_EQ(text(view()->time_Title), "本次提现机会即将失效，剩余<color=#FF7F18>06:19</color>");
  advance(2);
  EXPECT_EQ(UserData::ConditionTxTime, "06:17");
}

TEST_F(ConditionTxPanelTest, ShowingTheViewAgainNeverStacksCountdownTasks) {
  openWithChance(5 * 60);
  DataPrefabs::SetBool(PrefKeys::guide_ShowTimeTxObj, true);
  showPage();
  advance(0.5);
  const std::size_t routines = engine::Routines::count();
  for (int k = 0; k < 4; ++k) {
    page->node()->setActive(false);
    frame();
    showPage();
  }
  advance(0.5);
  EXPECT_EQ(engine::Routines::count(), routines);
  advance(3);
  EXPECT_NE(UserData::ConditionTxTime, "0");
}

TEST_F(ConditionTxPanelTest, TakingTheChanceOpensTheWheelAndEndsTheCountdown) {
  openWithChance(4 * 60 + 30);
  DataPrefabs::SetBool(PrefKeys::guide_ShowTimeTxObj, true);
  showPage();
  view()->time_TXBtn->onClick.invoke();
  EXPECT_TRUE(wheel->node()->activeSelf());
  EXPECT_EQ(wheel->OpenType, 0);
  EXPECT_NE(text(wheel->text).find("04:30"), std::string::npos) << text(wheel->text);
  EXPECT_FALSE(DataPrefabs::HasKey(PrefKeys::ConditionTxTime));
  EXPECT_FALSE(view()->TimeTxObj->activeSelf());
  EXPECT_EQ(UserData::ConditionTxTime, "0");
  advance(2);
  EXPECT_EQ(UserData::ConditionTxTime, "0");  // the task is gone
  restartRun();
  open();
  showPage();
  EXPECT_FALSE(view()->TimeTxObj->activeSelf());
}

}  // namespace
