// Every screen a player can reach, at a phone's 750 x 1334 and at a tall
// 1080 x 2400 screen (a 750 x 1667 canvas, where the game also moves its top
// strips down, clear of the status bar), checked for
// texts over texts or over buttons they are not part of, texts outside their
// parent or the screen, texts hidden under something opaque, and buttons that
// taps reach but something drawn later covers (engine/ui/LayoutCheck.h).
//
// With PUZZLE_SCREENSHOTS=DIR (./dev screenshots DIR) every state is also
// written as DIR/<shape>/<state>.png with DIR/index.html showing them side by
// side (ScreenLayoutTour.h: the walk and the look at each state).
#include <gtest/gtest.h>

#include "ScreenLayoutTour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Text.h"
#include "game/cash/ConditionTxPanel.h"
#include "game/cash/TurnTablePanel.h"
#include "game/cash/TurntableAmountList.h"
#include "game/core/NetTime.h"
#include "game/core/PrefKeys.h"
#include "game/core/DataPrefabs.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/DevTools.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/GuideManager.h"
#include "game/puzzle/NamedAnimation.h"
#include "game/puzzle/StageDisplay.h"
#include "game/screens/DownBtnUi.h"
#include "game/sdk/ad/AD.h"
#include "game/screens/GamePanel.h"
#include "game/screens/HbPanel.h"
#include "game/screens/ScreenDigits.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"
#include "game/startup/GameContral.h"
#include "game/startup/LoadManager.h"

namespace {

TEST_P(ScreenLayoutTest, EveryScreenIsLaidOutCleanly) {
  tourLoading();
  if (HasFatalFailure()) return;
  UiManager* ui = UiManager::This();

  // The game screen's new-player dialog.
  advance(1);
  waitForPromotedItems();
  look("game_new_player_dialog");
  closeDialogs();
  look("game_level1_guide");

  // Every dialog, each alone over the game page.
  struct Dialog {
    const char* name;
    std::function<void()> open;
  };
  PopUpPanel* pop = PopUpPanel::This();
  const Dialog dialogs[] = {
      {"dialog_reward", [&] { pop->ShowReward("0.3", "获得现金奖励", "距离下次提现机会还差2关", true, nullptr); }},
      {"dialog_newPlayerCanTx", [&] {
         DataPrefabs::DeleteKey(PrefKeys::ShowNewPlayerCanTx);
         pop->ShowNewPlayerCanTx();
       }},
      {"dialog_videoReward0", [&] { pop->ShowVideoReward(0, 1.5f); }},
      {"dialog_videoReward1", [&] { pop->ShowVideoReward(1, 1.5f); }},
      {"dialog_videoReward2", [&] { pop->ShowVideoReward(2, 1.5f); }},
      {"dialog_everyDay", [&] { pop->ShowEveryDayTX2(); }},
      {"dialog_exit", [&] { pop->ShowExit(); }},
      {"dialog_videoWXTS", [&] { pop->ShowSpeicalLevelVideoWXTS(3); }},
      {"dialog_newPlayerWXTS", [&] { pop->ShowNewPalyerWXTS(); }},
      {"dialog_notNet", [&] { pop->ShowNotNet(nullptr); }},
  };
  for (const auto& d : dialogs) {
    d.open();
    advance(0.6);
    look(d.name);
    if (std::string(d.name) == "dialog_newPlayerCanTx") {
      // Its button opens the withdrawal page, which the player then sees and can use.
      click("PopUpPanel/" + std::string(PopUpPanel::kNewPlayerCanTx) + "/TextBtn");
      advance(0.5);
      look("withdrawal_page_from_dialog");
      engine::Node* withdraw = find("Canvas/MyInfoPanel/TXBtnRow/TXBtn");
      ASSERT_NE(withdraw, nullptr);
      EXPECT_EQ(tapCoveredBy(withdraw), "") << "the page's withdraw button is covered";
      ui->downBtnUi->ShowGamePanel();
      advance(0.3);
    }
    closeDialogs();
  }

  // The special level: its marker and the banner passing.
  UserData::CurGamePassLevelTimes = 3;
  ui->ShowFourBanner();
  advance(1.5);
  look("game_special_level");
  {
    // Its words keep clear of the marker's rounded ends.
    engine::Node* marker = ui->gamePanel->SpeicalName;
    auto* words = marker->find("Text")->getComponent<engine::ui::Text>();
    EXPECT_LE(words->preferredSize().x + 48, boxOf(marker).x1 - boxOf(marker).x0) << "the marker is too short for its words";
  }
  UserData::CurGamePassLevelTimes = 0;
  ui->ShowFourBanner();
  advance(6);

  // The dark cover of a finished level, over the finished picture as the board
  // shows it: the picture stays bright above the cover, the bars and the
  // promoted items are dimmed under it.
  {
    Game* game = find("Board")->getComponent<Game>();
    ASSERT_NE(game, nullptr);
    const auto brightness = [](const engine::PixelImage& img, engine::Vec2 p) {
      const auto c = img.pixel(int(p.x), int(p.y));
      return c.r + c.g + c.b;
    };
    const auto centreOf = [](engine::Node* n) {
      const engine::ui::ScreenBox b = boxOf(n);
      return engine::Vec2{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    };
    std::shared_ptr<engine::Texture> picture;
    ASSERT_TRUE(board::captureFinishedPicture(game->BlockSprite, game->Mask, picture));
    game->BlockSprite->setActive(true);
    game->BlockSprite->getComponent<NamedAnimation>()->Play("BlockSprite");
    advance(0.1);
    // The withdraw button's coin (its middle lies under the name plate on the tall screen).
    const engine::ui::ScreenBox button = boxOf(ui->topUi->TXBtn->node());
    const engine::Vec2 middle{375, 600}, withdraw{button.x0 + 46, (button.y0 + button.y1) / 2},
                       promoted = centreOf(find("Canvas/GamePanel/PushIcon"));
    const engine::PixelImage before = engine::Renderer::capture();
    ui->onBlackImage();
    advance(0.1);
    look("game_cover");
    const engine::PixelImage after = engine::Renderer::capture();
    EXPECT_NEAR(brightness(after, middle), brightness(before, middle), 0.05f) << "the finished picture is dimmed";
    EXPECT_LT(brightness(after, withdraw), 0.6f * brightness(before, withdraw)) << "the top bar stays bright";
    EXPECT_LT(brightness(after, promoted), 0.6f * brightness(before, promoted)) << "the promoted item stays bright";
    game->BlockSprite->setActive(false);
    ui->InitGame();
  }

  // The red-packet panel in its three modes, its reward dialog and the flight.
  auto payOut = [&](const std::string& state) {
    HbPanel* hb = ui->hbPanel;
    advance(3.2);
    look(state);
    if (state == "hb_pass_level") {
      // The withdraw button above the packet opens the withdrawal page over it,
      // with its tabs in sight and in reach; the game tab goes back to the packet.
      ui->topUi->TXBtn->click();
      advance(0.3);
      look(state + "_withdrawal_page");
      engine::Node* gameTab = ui->downBtnUi->GameBtn;
      EXPECT_EQ(tapCoveredBy(gameTab), "") << "the game tab is covered";
      gameTab->getComponent<engine::ui::Button>()->click();
      advance(0.3);
      EXPECT_FALSE(ui->myInfoPanel->node()->activeInHierarchy());
    }
    hb->Receive();
    advance(0.6);
    look(state + "_reward");
    click("PopUpPanel/" + std::string(PopUpPanel::kReward) + "/TextBtn");
    advance(0.25);
    look(state + "_flight");
    advance(3);
    closeDialogs();
  };
  ui->hbPanel->ShowPassLevelHb();
  payOut("hb_pass_level");
  ui->hbPanel->ShowTimeHb([] {}, "TimeHb1");
  payOut("hb_timed");
  ui->hbPanel->ShowTaskHb([] {}, 2);
  payOut("hb_task");

  // What comes over the red packet: the back key's exit dialog, and the
  // special level's notice before its video (each a dialog above the packet).
  ui->hbPanel->ShowTimeHb([] {}, "TimeHb2");
  advance(3.2);
  PopUpPanel::This()->ShowExit();
  advance(0.6);
  look("hb_exit_dialog");
  closeDialogs();
  ui->hbPanel->node()->setActive(false);
  UserData::CurGamePassLevelTimes = 3;
  ui->hbPanel->ShowPassLevelHb();
  advance(3.2);
  ui->hbPanel->Receive();
  advance(0.5);
  look("hb_special_level_notice");
  ASSERT_TRUE(runUntil([] { return PopUpPanel::This()->IsShown(PopUpPanel::kReward); }, 5));
  click("PopUpPanel/" + std::string(PopUpPanel::kReward) + "/TextBtn");
  advance(3);
  closeDialogs();
  UserData::CurGamePassLevelTimes = 0;

  // The timed red packets' panel.
  ui->topUi->ShowTimeHbpanel();
  advance(0.7);
  look("timed_panel");
  // A tap on the shade under it closes it.
  click("Canvas/TopBar/TopUi/TimeHbPanel/Shade");
  advance(0.7);
  EXPECT_FALSE(ui->topUi->TimeHbPanel->activeSelf());

  // The task page, then its idle hand.
  ui->downBtnUi->ShowTaskPanel();
  advance(0.5);
  look("task_page");
  advance(5.5);
  look("task_page_idle_hand");

  // The withdrawal page with its tiers and requirement rows, then a wheel amount.
  ui->downBtnUi->ShowMyInfoPanel();
  advance(0.5);
  look("withdrawal_page");
  // A withdrawn tier: covered, with "已提现" under its amount.
  {
    auto& tiers = UserData::TXConfigsInfos.conditionList;
    ASSERT_FALSE(tiers.empty());
    const int left = tiers[0].total_num;
    tiers[0].total_num = 0;
    ui->myInfoPanel->UpdateTxToggle();
    advance(0.3);
    look("withdrawal_page_withdrawn_tier");
    tiers[0].total_num = left;
    ui->myInfoPanel->UpdateTxToggle();
    advance(0.3);
  }
  TurntableAmount won{"200", NetTime::This()->GetTimeNow().toText()};
  UserData::turntableAmountList.TurntableAmounts.push_back(won);
  ui->myInfoPanel->AddTurnTableToggle(won, int(UserData::turntableAmountList.TurntableAmounts.size()) - 1);
  advance(0.5);
  look("withdrawal_page_wheel_amount");

  // The one-time hints of the condition withdrawal.
  GuideManager::This()->ShowConditionTxObj();
  advance(0.3);
  look("guide_condition");
  click("Overlay/GuideManager/Bg");
  advance(0.3);
  ui->AddConditionTxNum(UserData::ConditionTxMaxNum);
  advance(0.5);
  look("withdrawal_page_countdown");
  GuideManager::This()->ShowTimeTxObj();
  advance(0.3);
  look("guide_time");
  find("Overlay/GuideManager")->find("TimeTxBtn")->setActive(false);
  for (const char* part : {"Bg", "Mask", "Tips"}) find("Overlay/GuideManager")->find(part)->setActive(false);
  closeDialogs();
  ui->turnTablePanel->node()->setActive(false);

  // The lucky wheel, opened each way.
  for (int openType : {0, 100, 200}) {
    ui->turnTablePanel->ShowTurnTablePanel(openType, openType == 0 ? NetTime::This()->GetTimeNow().addSeconds(270).toText() : "");
    advance(0.5);
    look("wheel_" + std::to_string(openType));
    ui->turnTablePanel->node()->setActive(false);
    advance(0.2);
  }
  ui->downBtnUi->ShowGamePanel();
  advance(0.5);
  look("game_page");

  reportKnown();
}

// The developer tools over the game page: the frame rate, the test button,
// the test panel and the error window.
TEST_P(ScreenLayoutTest, TheDeveloperToolsAreLaidOutCleanly) {
  DevTools::SetPresent(true);
  openGamePage();
  if (HasFatalFailure()) return;
  waitForPromotedItems();
  look("devtools");
  click("Overlay/TestPanel/TestBtn");
  advance(0.3);
  look("devtools_test_panel");
  click("Overlay/TestPanel/TestBtn");
  DebugManager::Log("layout check: 蔚蓝的天空，咪咪，馨香，陀螺");
  DebugManager::DebugInfo = true;
  advance(0.3);
  look("devtools_log_window");
  reportKnown();
}

// Long numbers on the game page: balances of 100 and 1000 yuan on the
// withdraw button, the daily shortcut after both of today's withdrawals
// (claimed before this run) and with more levels than its goal.
TEST_P(ScreenLayoutTest, LongNumbersStayInTheirStrips) {
  DataPrefabs::SetBool(PrefKeys::EveryDayTX100, true);
  DataPrefabs::SetBool(PrefKeys::EveryDayTX200, true);
  UserData::EveryDayTXTaskNum = 7;
  openGamePage();
  if (HasFatalFailure()) return;
  UiManager* ui = UiManager::This();

  // The goal stays 200 once both are claimed: never the template's "000".
  look("daily_both_claimed");
  engine::Node* daily = ui->gamePanel->Task1TextParent;
  const auto& sheet = ScreenDigits::SZNun();
  const int goal[] = {2, 0, 0};
  for (int k = 0; k < 3; ++k) {
    auto* img = daily->child(4 + k)->getComponent<engine::ui::Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_TRUE(daily->child(4 + k)->activeInHierarchy());
    EXPECT_EQ(img->sprite, sheet[goal[k]]) << "goal digit " << k;
  }

  DataPrefabs::SetBool(PrefKeys::EveryDayTX100, false);
  DataPrefabs::SetBool(PrefKeys::EveryDayTX200, false);
  ui->AddEveryDayTXTask(150 - UserData::EveryDayTXTaskNum);
  look("daily_150_of_100");
  const engine::ui::ScreenBox strip = boxOf(ui->gamePanel->EveryDayTxBtn->node());
  expectRowWithin("daily 150/100", daily, strip.x0, strip.x1);
  // Its dialog: 100 on its button, 200 a label on its row.
  PopUpPanel::This()->ShowEveryDayTX2();
  advance(0.5);
  look("dialog_everyDay_150");
  closeDialogs();

  // The balance digits end before the "提现" tag of the button's art, which
  // starts at 210 of its 300 px.
  for (const auto& [tickets, state] : {std::pair{1234500, "top_bar_balance_100"}, std::pair{12345600, "top_bar_balance_1000"}}) {
    UserData::redTicket = tickets;
    ui->topUi->UpdateTxBtnInfo();
    look(state);
    const engine::ui::ScreenBox button = boxOf(ui->topUi->TXBtn->node());
    expectRowWithin(state, ui->topUi->HBNumParent, button.x0, button.x0 + (button.x1 - button.x0) * 210 / 300);
  }
  reportKnown();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest,
                         ::testing::Values(Shape{"phone", 750, 1334}, Shape{"tall", 1080, 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace