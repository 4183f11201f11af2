// The layout test's states that come over the game screen without the
// player asking: tips and the idle interstitial (ScreenLayoutTour.h).
#include <functional>
#include <string>

#include "ScreenLayoutTour.h"
#include "game/cash/TurnTablePanel.h"
#include "game/core/UserData.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/HbPanel.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/UiManager.h"
#include "game/sdk/ad/AD.h"
#include "game/startup/GameContral.h"
#include "game/startup/SaveTrouble.h"
#include "sandbox/desktop/AdStandIns.h"
#include "sandbox/desktop/DesktopSdk.h"

namespace {

// A long tip over every page and over what comes above them, and the
// interstitial that follows 5 s of idling on the game page (played, and asked
// for while not ready).
TEST_P(ScreenLayoutTest, TipsAndTheIdleInterstitialAreLaidOutCleanly) {
  UserData::LevelNum = 3;  // no interstitial on the very first level
  openGamePage();
  if (HasFatalFailure()) return;
  waitForPromotedItems();
  UiManager* ui = UiManager::This();
  GameContral* contral = GameContral::This();
  const std::string longTip = std::string(SaveTrouble::kTip) + "，请保持网络畅通后再试一次";

  // A long tip over each page and over what comes above them.
  struct Over {
    const char* state;
    std::function<void()> open, close;
  };
  const Over overs[] = {
      {"tip_game_page", [] {}, [] {}},
      {"tip_dialog", [] { PopUpPanel::This()->ShowReward("0.3", "获得现金奖励", "距离下次提现机会还差2关", true, nullptr); },
       [&] { closeDialogs(); }},
      {"tip_red_packet", [&] { ui->hbPanel->ShowTimeHb([] {}, "TimeHb1"); }, [&] { ui->hbPanel->node()->setActive(false); }},
      {"tip_wheel", [&] { ui->turnTablePanel->ShowTurnTablePanel(100, ""); },
       [&] { ui->turnTablePanel->node()->setActive(false); }},
      {"tip_task_page", [&] { ui->downBtnUi->ShowTaskPanel(); }, [&] { ui->downBtnUi->ShowGamePanel(); }},
      {"tip_withdrawal_page", [&] { ui->downBtnUi->ShowMyInfoPanel(); }, [&] { ui->downBtnUi->ShowGamePanel(); }},
  };
  for (const Over& o : overs) {
    o.open();
    advance(0.6);
    contral->ShowTips(longTip);
    look(o.state);
    contral->HideTips();
    o.close();
    advance(0.5);
  }
  // The page's title gives way to the tip and comes back when the player
  // leaves the page under it: the tip follows onto the game page.
  ui->downBtnUi->ShowMyInfoPanel();
  advance(0.5);
  contral->ShowTips(longTip);
  frame();
  engine::Node* title = ui->myInfoPanel->FitTitle->find("Title");
  EXPECT_FALSE(title->activeSelf()) << "the tip stands in the title's place";
  ui->downBtnUi->ShowGamePanel();
  look("tip_left_on_the_game_page");
  EXPECT_TRUE(contral->Tips->activeInHierarchy());
  EXPECT_TRUE(title->activeSelf()) << "the title is back under the page";
  advance(3);
  EXPECT_FALSE(contral->Tips->activeInHierarchy());

  AD::isSkipVideo = false;
  sdk().setAd("game_pause", sandbox::AdSetting{true, true});
  ASSERT_TRUE(runUntil([&] { return find(sandbox::AdCoverName) && find(sandbox::AdCoverName)->activeInHierarchy(); }, 7));
  advance(0.5);
  look("idle_interstitial");
  ASSERT_TRUE(runUntil([&] { return !find(sandbox::AdCoverName)->activeInHierarchy(); }, 3));
  sdk().setAd("game_pause", sandbox::AdSetting{false, true});
  ASSERT_TRUE(runUntil([&] { return find(sandbox::AdNoticeName) && find(sandbox::AdNoticeName)->activeInHierarchy(); }, 7));
  look("idle_interstitial_not_ready");
  reportKnown();
}

}  // namespace
