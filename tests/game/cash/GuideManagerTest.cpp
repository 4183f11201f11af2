// The two one-time hints of the withdrawal page.
#include <gtest/gtest.h>

#include "CashPagesFixture.h"
#include "engine/ui/Button.h"
#include "support/EffectsPlayed.h"

namespace {

// Works on the hints inside the real game scene, so each test needs open() and showPage() before
// it can reach the overlay or the page's rows.
class GuideManagerTest : public CashPagesFixture {
 protected:
  // Looked up at each use and not kept, because the tests restart the run and load the scene again
  // in between.
  GuideManager* guide() { return GuideManager::Registered(); }
  // True while at least one of the three parts is up, so expecting false demands that all of them
  // are hidden.
  bool overlayShown() { return guide()->Bg->activeSelf() || guide()->Mask->activeSelf() || guide()->Tips->activeSelf(); }
  engine::Node* hand() { return page->ConditionTxPanel_->TXBtn->node()->find("Hander"); }
};

TEST_F(GuideManagerTest, TheConditionHintShowsOnceAndClosesOnTheBackground) {
  open();
  showPage();
  ASSERT_NE(guide(), nullptr);
  guide()->ShowConditionTxObj();
  EXPECT_TRUE(prefs().getInt(PrefKeys::guide_ShowConditionTxObj) == 1);
  EXPECT_TRUE(guide()->Bg->activeSelf() && guide()->Mask->activeSelf() && guide()->Tips->activeSelf());
  EXPECT_EQ(text(guide()->TipsText), "满足条件即可获得额外\n<color=#DC142D>提现机会</color>哦");
  EXPECT_TRUE(hand()->activeSelf());
  EXPECT_NEAR(guide()->Mask->position().y, page->ConditionTxPanel_->ConditionTxObj->position().y, 1e-3);
  // Taken before the tap and compared after it: closing the hint must not reach the SDK.
  const std::size_t calls = sdk().callCount();
  testsupport::EffectsPlayed effects;
  guide()->Bg->getComponent<engine::ui::Button>()->onClick.invoke();
  EXPECT_EQ(effects.clips(), std::vector<std::string>{"Music/click"}) << "the tap is heard";
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(hand()->activeSelf());
  EXPECT_FALSE(wheel->node()->activeSelf());
  EXPECT_EQ(sdk().callCount(), calls);
  guide()->ShowConditionTxObj();  // the flag is stored: nothing changes
  EXPECT_FALSE(overlayShown());
  restartRun();
  open();
  showPage();
  guide()->ShowConditionTxObj();
  EXPECT_FALSE(overlayShown());
}

TEST_F(GuideManagerTest, TheTimedHintIgnoresTheBackgroundAndItsButtonTakesTheChance) {
  open();
  // The deadline comes from the network clock, which the first open() has set. It is stored before
  // the restart, so the second open() finds a chance with about 300 seconds left, as a player
  // returning to the game would.
  DataPrefabs::SetString(PrefKeys::ConditionTxTime, wholeNow().addSeconds(300).toText());
  restartRun();
  open();
  showPage();  // the view shows a running chance and opens the hint
  ASSERT_TRUE(guide()->TimeTxBtn->node()->activeSelf());
  EXPECT_EQ(text(guide()->TipsText), "已经满足条件啦，马上抽取\n额外<color=#DC142D>提现机会</color>吧！");
  EXPECT_NEAR(guide()->TimeTxBtn->node()->position().y, page->ConditionTxPanel_->time_TXBtn->node()->position().y,
              1e-3);
  EXPECT_NEAR(guide()->Mask->position().y, page->ConditionTxPanel_->TimeTxObj->position().y, 1e-3);
  // The hint's button and band are placed from the page's rows, so a later layout pass could part
  // them; the positions are compared again after one.
  frame();  // the page lays itself out again: the band stays on its row
  EXPECT_NEAR(guide()->TimeTxBtn->node()->position().y, page->ConditionTxPanel_->time_TXBtn->node()->position().y,
              1e-3);
  guide()->Bg->getComponent<engine::ui::Button>()->onClick.invoke();
  EXPECT_TRUE(overlayShown());  // the background does nothing here
  // One tap has to do the whole job: hide the overlay and its own button, open the wheel and drop
  // the stored deadline.
  guide()->TimeTxBtn->onClick.invoke();
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(guide()->TimeTxBtn->node()->activeSelf());
  EXPECT_TRUE(wheel->node()->activeSelf());
  EXPECT_FALSE(DataPrefabs::HasKey(PrefKeys::ConditionTxTime));
  // The hint has been shown and the chance is used up, so asking for it again must leave the
  // overlay hidden.
  guide()->ShowTimeTxObj();
  EXPECT_FALSE(overlayShown());
}

}  // namespace
