// The screen manager on the game scene: the condition countdown, the first
// run's daily state, the screen tests, the back-flow notices and claims, the
// idle interstitial and the cover's level name.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"
#include "engine/core/Due.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/DataPrefabs.h"
#include "game/core/PrefKeys.h"
#include "game/core/ResourcesLoad.h"
#include "game/core/Timer.h"
#include "game/screens/UiManager.h"
#include "game/tasks/TaskPanel.h"
#include "support/LogCapture.h"

namespace {

using testsupport::LogCapture;

class UiManagerTest : public ScreenFixture {
 protected:
  // Brings the game up in the order a real start needs: resources, then network time, then the
  // game scene. A failed ASSERT here leaves only this helper, not the calling test, so `ui` can
  // still be null afterwards.
  void open() {
    ResourcesLoad::LoadResources();
    NetTime::SetDateUrls(sandbox::timeEndpointUrls(*clock_));
    NetTime::This()->GetDateTimeFromNet();  // countdowns run on the network clock
    ASSERT_TRUE(runUntil([] { return NetTime::This()->IsGetInitDateTime; }));
    ASSERT_TRUE(loadScene(1));
    frame();
    ui = UiManager::Registered();
    ASSERT_NE(ui, nullptr);
  }
  UiManager* ui = nullptr;
};

TEST_F(UiManagerTest, FirstRunKeepsTheDayAndCreatesTheDailyFlags) {
  open();
  EXPECT_TRUE(DataPrefabs::HasKey("EveryDayTX100"));
  // The fallback passed here is true, so reading false shows the flag was really stored as false
  // and not merely absent.
  EXPECT_FALSE(DataPrefabs::GetBool("EveryDayTX100", true));
  EXPECT_FALSE(DataPrefabs::GetBool("EveryDayTX200", true));
  EXPECT_EQ(UserData::EveryDayTXTaskNum, 0);
  EXPECT_EQ(ui->TimeHbTimes, (std::vector<int>{3, 5, 10, 20, 30, 60, 90, 120, 150, 180}));
}

TEST_F(UiManagerTest, ADayChangeResetsTheDailyCountAndBackFlowByVideos) {
  // The two counts sit on either side of the limit. With 15 videos the day change clears the count
  // and shows nothing; with 16 the count survives and the reward dialog opens at start.
  for (int videos : {15, 16}) {
    // The stored login day must differ from the clock's day, or the start would not count as a new
    // day and the 40 would stay.
    DataPrefabs::SetString("CurLoginTime", "2026-12-01 10:00:00");
    UserData::EveryDayTXTaskNum = 40;
    UserData::BackFlowVideoTimes = videos;
    UserData::BackFlowVideoHbNum = 2.0f;
    open();
    EXPECT_EQ(UserData::EveryDayTXTaskNum, 0);
    if (videos == 15) {
      EXPECT_EQ(UserData::BackFlowVideoTimes, 0);
      EXPECT_TRUE(dialogs().empty());
    } else {
      EXPECT_EQ(UserData::BackFlowVideoTimes, 16);
      EXPECT_EQ(dialogs(), (std::vector<std::string>{"VideoReward"}));
    }
    // Ends this run so that the next pass goes through a full start again, where the day change is
    // handled.
    restartRun();
  }
}

TEST_F(UiManagerTest, AnEmptyLayerMakesEveryScreenTestFalse) {
  open();
  // Checked first, so the false answers below come from emptying the layer and not from a screen
  // that was never ready.
  EXPECT_TRUE(ui->IsOnlyShowGamePanel());
  engine::Node* layer = PopUpPanel::This()->node();
  // `children` is the loop's own object, so destroying nodes does not disturb the sequence being
  // walked.
  for (auto children = layer->children(); const auto& c : children) engine::Node::destroy(c.get());
  frame();
  EXPECT_FALSE(ui->IsOnlyShowTaskPanel());
  EXPECT_FALSE(ui->IsOnlyShowPanel());
  EXPECT_FALSE(ui->IsOnlyShowGamePanel());
  EXPECT_FALSE(ui->IsCanShowBackFlowVideoPanel());
}

TEST_F(UiManagerTest, ADialogOrPanelCoversTheBoard) {
  open();
  PopUpPanel::This()->ShowExit();
  EXPECT_FALSE(ui->IsOnlyShowGamePanel());
  PopUpPanel::This()->Close(PopUpPanel::This()->node()->find("Exit"));
  EXPECT_TRUE(ui->IsOnlyShowGamePanel());
  ui->taskPanel->node()->setActive(true);
  EXPECT_FALSE(ui->IsOnlyShowGamePanel());
  // An open task panel turns the panel test true and the board test false; the two answers are not
  // meant to hold together here.
  EXPECT_TRUE(ui->IsOnlyShowPanel());
  EXPECT_FALSE(ui->IsCanShowBackFlowVideoPanel());
}

TEST_F(UiManagerTest, ConditionCountdownStartsAtTheMaximumAndIsNotStacked) {
  open();
  // Lowered so that two calls reach the maximum: 1 of 2 stores no deadline, 2 of 2 stores one,
  // sets the count back to 0 and raises the maximum to 20.
  UserData::ConditionTxMaxNum = 2;
  ui->AddConditionTxNum(1);
  EXPECT_FALSE(DataPrefabs::HasKey(PrefKeys::ConditionTxTime));
  ui->AddConditionTxNum(1);
  ASSERT_TRUE(DataPrefabs::HasKey(PrefKeys::ConditionTxTime));
  const std::string deadline = DataPrefabs::GetString(PrefKeys::ConditionTxTime);
  EXPECT_EQ(UserData::ConditionTxNum, 0);
  EXPECT_EQ(UserData::ConditionTxMaxNum, 20);
  EXPECT_EQ(UserData::ConditionTxTime, "10:00");
  // One more makes 20 of 20, the new maximum. The count returns to 0 again, but the stored
  // deadline must stay the same text, otherwise playing on would keep postponing the end.
  UserData::ConditionTxNum = 19;
  ui->AddConditionTxNum(1);  // the maximum again while the countdown runs
  EXPECT_EQ(UserData::ConditionTxNum, 0);
  EXPECT_EQ(DataPrefabs::GetString(PrefKeys::ConditionTxTime), deadline);
  // Two whole seconds off 10:00 give 09:58. A second countdown task ticking beside the first would
  // have taken off about twice as much.
  advance(2.1);
  EXPECT_EQ(UserData::ConditionTxTime, "09:58");  // one task: one second a second
  // With the 2.1 s above this makes 602.1 s, past the ten minutes, so the text falls to 0 and the
  // stored deadline is removed.
  advance(600);
  EXPECT_EQ(UserData::ConditionTxTime, "0");
  EXPECT_FALSE(DataPrefabs::HasKey(PrefKeys::ConditionTxTime));
}

TEST_F(UiManagerTest, BackFlowNoticeAtFifteenOnceAndAboveEveryThirdLevel) {
  open();
  UserData::BackFlowVideoTimes = 15;
  UserData::LevelNum = 5;
  ui->showBackFlowVideoPanel();
  advance(0.1);
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"VideoReward"}));
  EXPECT_TRUE(ui->isShow15());
  // The dialog has to go before the next check, since dialogs() would still list it and hide
  // whether a new one opened.
  PopUpPanel::This()->Close(PopUpPanel::This()->node()->find("VideoReward"));
  advance(0.1);
  UserData::LevelNum = 7;  // two levels later: not yet
  ui->showBackFlowVideoPanel();
  advance(0.1);
  EXPECT_TRUE(dialogs().empty());
  // Above 15 the level distance decides: the last notice was at level 5, and 8 - 5 = 3 levels
  // makes the next one due.
  UserData::BackFlowVideoTimes = 17;
  UserData::LevelNum = 8;
  ui->showBackFlowVideoPanel();
  advance(0.1);
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"VideoReward"}));
}

TEST_F(UiManagerTest, IdleInterstitialNeverOverADialogOrPanel) {
  UserData::LevelNum = 3;  // the first level never shows interstitials
  open();
  LogCapture log;
  ui->taskPanel->node()->setActive(true);
  // Six seconds under the panel, and six more under the exit dialog below, are each longer than
  // the idle limit, so a missing ad is due to the cover and not to too little time.
  advance(6);
  ui->taskPanel->node()->setActive(false);
  PopUpPanel::This()->ShowExit();
  advance(6);
  EXPECT_FALSE(log.has("OpenPlaque game_pause"));
  PopUpPanel::This()->Close(PopUpPanel::This()->node()->find("Exit"));
  advance(5.5);
  EXPECT_TRUE(log.has("OpenPlaque game_pause"));  // nothing over the board, 5 s without a touch
}

TEST_F(UiManagerTest, ARunThatJumpsOverIdleTimeLooksForTheInterstitialOnTime) {
  UserData::LevelNum = 3;
  open();
  ASSERT_TRUE(dialogs().empty());
  LogCapture log;
  engine::Input::injectPointer(engine::Input::PointerEvent::Down, {375, 500});
  engine::Input::injectPointer(engine::Input::PointerEvent::Up, {375, 500});
  frame();
  // Read after the frame that handles the press and release, so the idle time is measured from the
  // touch. The loop below gives up six seconds later, so an ad that does not come fails the test
  // instead of hanging it.
  const double touched = engine::Time::timePrecise();
  // Only frames that each run to the next due moment.
  while (!log.has("OpenPlaque game_pause") && engine::Time::timePrecise() < touched + 6)
    engine::Engine::frame(std::clamp(engine::Due::next() - engine::Time::timePrecise(), 1.0 / 60, 1.0));
  EXPECT_TRUE(log.has("OpenPlaque game_pause"));
  // The tolerance of 0.005 s is smaller than one 1/60 s frame (about 0.0167 s), so even a check
  // that comes one frame late fails.
  EXPECT_NEAR(engine::Time::timePrecise(), touched + UiManager::kIdleSeconds, 0.005);
}

TEST_F(UiManagerTest, AFirstStartShowsTheHandGuideUntilAPieceIsTested) {
  open();
  ASSERT_NE(ui->GuideHand, nullptr);
  EXPECT_TRUE(ui->GuideHand->activeSelf());
  EXPECT_TRUE(ui->GuideMSG->activeSelf());
  const engine::Vec3 first = ui->GuideHand->position();
  advance(0.5);
  EXPECT_NE(ui->GuideHand->position().x, first.x);  // it moves towards the piece's place
  ui->CloseGuide();
  EXPECT_FALSE(ui->GuideHand->activeSelf());
  EXPECT_FALSE(ui->GuideMSG->activeSelf());
}

TEST_F(UiManagerTest, TheBackKeyOpensTheExitDialogOnceWithoutAnSdkDialog) {
  open();
  // Each press gets its own frame, so the second one meets the dialog already open and must not
  // add another to the list.
  for (int i = 0; i < 2; ++i) {
    engine::Input::injectKey("Escape");
    frame();
  }
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"Exit"}));
}

TEST_F(UiManagerTest, TheCoverNamesTheLevelJustWon) {
  open();
  // The cover is expected to show entry 7, the number held when Victory is called, and not the
  // name of the level that follows.
  UserData::LevelNum = 7;
  ui->Victory();
  advance(0.2);
  EXPECT_TRUE(ui->BlackImage->activeSelf());
  EXPECT_TRUE(ui->LevelName->node()->parent()->activeSelf());
  EXPECT_EQ(ui->LevelName->text(), ResourcesLoad::LevelName[7]);
  ui->onActionNewLevel();
  EXPECT_FALSE(ui->BlackImage->activeSelf());
}

}  // namespace
