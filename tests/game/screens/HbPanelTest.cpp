// The red-packet panel on the game scene: its three openings, the plain and
// multiplied receives, the cycle of four with its forced video, the combo
// bonus, failed videos and the first-play marks.
#include "game/screens/HbPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/codec/FloatText.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "game/core/Utils.h"
#include "game/screens/HBFLY.h"
#include "game/sdk/MDData.h"
#include "support/LogCapture.h"
#include "RewardFixture.h"

namespace {

using testsupport::LogCapture;

// Seconds after which a played video (2 s of game time on the desktop SDK)
// has answered.
constexpr double kVideo = 2.2;

// Drives the red-packet panel through its buttons and compares the announced amount and the
// balance with totals recomputed by HbPanel's own static functions. A test notes balance and
// level, opens the panel, lets game time pass until the plain button is out or the video has
// answered, clicks, and then calls takeReward. That call presses the reward dialog's button and
// returns the amount it showed, and the money and the level move only with it. reward() and
// bonusPercent() stay readable after the panel has closed, so a total can still be computed then.
class HbPanelTest : public testsupport::RewardFixture {
 protected:
  int balance() { return UserData::redTicket; }
  void openTimed(std::function<void()> action = nullptr) { hb()->ShowTimeHb(std::move(action), "TimeHb1"); }
  void openTask(std::function<void()> action = nullptr) { hb()->ShowTaskHb(std::move(action), 2); }
};

TEST_F(HbPanelTest, PlainReceiveIsHiddenForThreeSecondsAfterEveryOpening) {
  const std::pair<const char*, std::function<void()>> openings[] = {
      {"pass level", [&] { hb()->ShowPassLevelHb(); }},
      {"timed", [&] { openTimed(); }},
      {"task", [&] { openTask(); }},
  };
  for (const auto& [kind, open] : openings) {
    SCOPED_TRACE(kind);
    open();
    frame();
    EXPECT_TRUE(shown(hb()));
    EXPECT_FALSE(shown(hb()->ReceiveBtn));
    // 2.9 s and then 3.1 s lie on both sides of the three-second delay.
    advance(2.9);
    EXPECT_FALSE(shown(hb()->ReceiveBtn));
    advance(0.2);
    EXPECT_TRUE(shown(hb()->ReceiveBtn));
    // The plain button is out at this point, so the next opening has to hide it again and restart
    // the delay.
    hb()->node()->setActive(false);
  }
}

TEST_F(HbPanelTest, TotalsTakeTheBonusOnTheBaseOrOnTheMultipliedAmount) {
  // base 2.00, multiplied 8.00, bonus 10 %
  EXPECT_FLOAT_EQ(HbPanel::PlainTotal(2.00f, 10), 2.20f);
  // The bonus is 10 % of the base, 0.20, added to 8.00. SpecialTotal below takes it on the 8.00
  // itself, which gives 0.80.
  EXPECT_FLOAT_EQ(HbPanel::MultipliedTotal(2.00f, 8.00f, 10), 8.20f);
  EXPECT_FLOAT_EQ(HbPanel::SpecialTotal(8.00f, 10), 8.80f);
  EXPECT_FLOAT_EQ(HbPanel::PlainTotal(1.37f, 20), 1.64f);  // 1.644 rounds to two decimals
  // The bonus is percent of the amount rounded to the fen, halves away from
  // zero, counted exactly: in floats 30 % of 32.35 came out as 9.7049994.
  EXPECT_FLOAT_EQ(HbPanel::Bonus(0.05f, 10), 0.01f);
  EXPECT_FLOAT_EQ(HbPanel::Bonus(32.35f, 30), 9.71f);
  EXPECT_FLOAT_EQ(HbPanel::Bonus(2.37f, 10), 0.24f);
  // 0.234 rounds down, while the 0.237 above rounds up.
  EXPECT_FLOAT_EQ(HbPanel::Bonus(2.34f, 10), 0.23f);

  // Every total is its amount plus the bonus the combo line shows, to the fen.
  int wrong = 0;
  for (int fen = 1; fen <= 29999; ++fen) {
    const float amount = float(fen) / 100;
    for (int percent : {10, 20, 30, 40, 50, 60, 70}) {
      const int bonus = Utils::YuanToHB(HbPanel::Bonus(amount, percent));
      // Balance units run 10000 to the yuan and 100 to the fen, so fen * percent is the unrounded
      // bonus in those units. The rounded bonus must be a multiple of 100 and at most 50 away:
      // 3235 fen at 30 % is 97050, and 9.71 yuan is 97100, exactly 50 off. The multiplied total
      // uses twice the amount but still the bonus of the single amount.
      const bool ok = bonus % 100 == 0 && std::abs(bonus - fen * percent) <= 50 &&
                      Utils::YuanToHB(HbPanel::PlainTotal(amount, percent)) == fen * 100 + bonus &&
                      Utils::YuanToHB(HbPanel::SpecialTotal(amount, percent)) == fen * 100 + bonus &&
                      Utils::YuanToHB(HbPanel::MultipliedTotal(amount, 2 * amount, percent)) ==
                          Utils::YuanToHB(2 * amount) + bonus;
      // wrong counts every mismatch of the 29999 * 7 = 209993 combinations, but only the first
      // five are printed.
      if (!ok && ++wrong <= 5) ADD_FAILURE() << amount << " at " << percent << "%";
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(HbPanelTest, ThreePlainReceivesPayPlainlyAndTheFourthForcesTheVideoAndSettlesAsSpecial) {
  for (int times = 1; times <= 3; ++times) {
    SCOPED_TRACE(times);
    const int level = UserData::LevelNum, before = balance();
    hb()->ShowPassLevelHb();
    advance(3.1);
    const float total = HbPanel::PlainTotal(hb()->reward(), hb()->bonusPercent());
    hb()->ReceiveBtn->click();
    EXPECT_FALSE(shown(hb()));
    // The press itself raises the count, before the dialog's button has paid anything.
    EXPECT_EQ(UserData::CurGamePassLevelTimes, times);
    EXPECT_EQ(UserData::LevelNum, level) << "paid by the reward dialog's button";
    EXPECT_EQ(takeReward(), engine::floatText(total));
    EXPECT_EQ(balance() - before, Utils::YuanToHB(total));
    EXPECT_EQ(UserData::LevelNum, level + 1);
    EXPECT_EQ(HBFLY::This()->node()->childCount(), 0) << "a plain receive has no flight";
  }
  const int level = UserData::LevelNum, before = balance();
  const int specialBefore = events(MDData::Event_level_success, MDData::Key_slevel_id, std::to_string(level));
  hb()->ShowPassLevelHb();
  advance(3.1);
  hb()->ReceiveBtn->click();
  EXPECT_EQ(UserData::CurGamePassLevelTimes, 0) << "reset at once";
  EXPECT_TRUE(shown(hb())) << "the panel stays open for the video";
  EXPECT_EQ(adsOpened("extra_mfzs"), 0);
  hb()->ReceiveBtn->click();  // a second press while the video is due does nothing
  // The forced video opens about one second after the press: none is open right after it, and
  // after 1.05 s there is exactly one in spite of the second press.
  advance(1.05);
  EXPECT_EQ(adsOpened("extra_mfzs"), 1);
  advance(kVideo);
  EXPECT_FALSE(shown(hb()));
  // Here the bonus is a percentage of the whole of reward(), which is read only once the video has
  // answered.
  const float special = HbPanel::SpecialTotal(hb()->reward(), hb()->bonusPercent());
  EXPECT_EQ(takeReward(), engine::floatText(special));
  EXPECT_EQ(balance() - before, Utils::YuanToHB(special));
  EXPECT_EQ(UserData::LevelNum, level + 1);
  EXPECT_EQ(events(MDData::Event_level_success, MDData::Key_slevel_id, std::to_string(level)), specialBefore + 1)
      << "settled as a special level";
  EXPECT_EQ(UserData::CurGamePassLevelTimes, 0);
  EXPECT_GE(HBFLY::This()->node()->childCount(), HBFLY::kFewest);
}

TEST_F(HbPanelTest, AFailedForcedVideoLeavesTheCountAtZeroSoTheNextPressPaysPlainly) {
  // With three plain receives already counted, the next press is the fourth and forces the video.
  UserData::CurGamePassLevelTimes = 3;
  sdk().setAd("extra_mfzs", {true, false});
  const int level = UserData::LevelNum, before = balance();
  hb()->ShowPassLevelHb();
  advance(3.1);
  hb()->ReceiveBtn->click();
  // 1.05 s until the forced video opens, then the time it needs to answer.
  advance(1.05 + kVideo);
  EXPECT_TRUE(shown(hb()));
  EXPECT_FALSE(hb()->busy());
  EXPECT_EQ(balance(), before);
  // The panel is still open and no longer busy, so the same packet can be taken again. The count
  // went to zero at the earlier press and not at a payment, which makes this press the first of a
  // new cycle.
  hb()->ReceiveBtn->click();
  takeReward();
  EXPECT_EQ(UserData::CurGamePassLevelTimes, 1);
  EXPECT_EQ(balance() - before, Utils::YuanToHB(HbPanel::PlainTotal(hb()->reward(), hb()->bonusPercent())));
  EXPECT_EQ(UserData::LevelNum, level + 1);
}

TEST_F(HbPanelTest, MultipliedPassReceivePaysAfterTheVideoWithTheBonusOnTheBase) {
  UserData::CurGamePassLevelTimes = 3;  // a multiplied receive at 4 only resets the count
  const int level = UserData::LevelNum, before = balance();
  hb()->ShowPassLevelHb();
  frame();  // the buttons are bound when the panel first starts
  const float base = hb()->reward();
  const int percent = hb()->bonusPercent();
  // Seeding here and once more below lets the test repeat the panel's draw of the multiplied
  // amount. An extra GameRandom draw between this seed and the panel's own would throw the
  // comparison off.
  GameRandom::Seed(99);
  hb()->MoreReceiveBtn->click();
  EXPECT_TRUE(hb()->busy());
  EXPECT_EQ(balance(), before) << "nothing before the video has played";
  advance(kVideo);
  EXPECT_FALSE(shown(hb()));
  const std::string announced = takeReward();
  GameRandom::Seed(99);  // the same draw the panel made
  const float multiplied = UserData::PassLevelMoreHbNum(base);
  EXPECT_EQ(announced, engine::floatText(HbPanel::MultipliedTotal(base, multiplied, percent)));
  EXPECT_EQ(balance() - before, Utils::YuanToHB(HbPanel::MultipliedTotal(base, multiplied, percent)));
  EXPECT_EQ(UserData::LevelNum, level + 1);
  EXPECT_EQ(UserData::CurGamePassLevelTimes, 0);
  EXPECT_EQ(events(MDData::Event_self_qhb_analysis, MDData::Key_is_double_reward, "1"), 1);
  EXPECT_GE(HBFLY::This()->node()->childCount(), HBFLY::kFewest);
}

TEST_F(HbPanelTest, TimedAndTaskPacketsPayTheirAmountsAndRunTheirActionOnce) {
  struct Case {
    const char* kind;
    bool multiplied;
    const char* plaque;  // interstitial of a plain receive, and its delay
    double plaqueDelay;
  };
  UserData::LevelNum = 5;  // interstitials never show on the very first level
  const Case cases[] = {{"timed", false, "game_in", 1.0}, {"timed", true, nullptr, 0},
                        {"task", false, "activity_win", 0.8}, {"task", true, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.multiplied ? " multiplied" : " plain"));
    int paid = 0;
    const int level = UserData::LevelNum, before = balance();
    if (std::string(c.kind) == "timed") openTimed([&] { ++paid; });
    else openTask([&] { ++paid; });
    advance(3.1);
    // The multiplied cases have no interstitial name, so the null pointer is kept away from
    // adsOpened.
    const int plaques = c.plaque ? adsOpened(c.plaque) : 0;
    if (c.multiplied) {
      hb()->MoreReceiveBtn->click();
      advance(kVideo);
    } else {
      hb()->ReceiveBtn->click();
      EXPECT_EQ(adsOpened(c.plaque), plaques);
      // The interstitial must not open with the click but after its delay, so the check comes 0.05
      // s later than that: at 1.05 s for game_in and at 0.85 s for activity_win.
      advance(c.plaqueDelay + 0.05);
      EXPECT_EQ(adsOpened(c.plaque), plaques + 1);
    }
    EXPECT_FALSE(shown(hb()));
    EXPECT_EQ(paid, 0) << "paid by the reward dialog's button";
    // For timed and task packets the dialog announces reward() as it stands after the click, with
    // no combo bonus added, in plain and multiplied receives alike.
    EXPECT_EQ(takeReward(), engine::floatText(hb()->reward()));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(balance() - before, Utils::YuanToHB(hb()->reward()));
    EXPECT_EQ(UserData::LevelNum, level) << "only a pass-level packet settles the level";
    advance(2.5);  // the interstitial closes
  }
  // The two timed cases open under the name TimeHb1 and the two task cases with the number 2,
  // hence two events of each.
  EXPECT_EQ(events(MDData::Event_self_chb_analysiss, MDData::Key_chb_click_number, "TimeHb1"), 2);
  EXPECT_EQ(events(MDData::Event_slef_list_analysis, MDData::Key_list_num, "2"), 2);
}

TEST_F(HbPanelTest, TheSpeedLineShowsOnlyForPassLevelPackets) {
  hb()->ShowPassLevelHb();
  EXPECT_TRUE(shown(hb()->SpeedText));
  const std::string speed = textOf(hb()->SpeedText);
  // The opening colour tag is 14 characters long, so the substring begins at the digits, and stoi
  // stops at the first character that is not one.
  const int percent = std::stoi(speed.substr(speed.find("<color=#fffff>") + 14));
  EXPECT_GE(percent, 85);
  EXPECT_LE(percent, 99);
  // The openings follow one another without a close in between, so each has to set the speed line
  // and the title anew; the last one must bring back the line that the timed and task openings
  // hid.
  openTimed();
  EXPECT_FALSE(shown(hb()->SpeedText));
  EXPECT_EQ(textOf(hb()->LDText), "现金奖励");
  openTask();
  EXPECT_FALSE(shown(hb()->SpeedText));
  EXPECT_EQ(textOf(hb()->LDText), "任务奖励");
  hb()->ShowPassLevelHb();
  EXPECT_TRUE(shown(hb()->SpeedText));
}

TEST_F(HbPanelTest, TheFirstPassLevelPacketOfARunShowsComboOne) {
  // Clears the run's counters so that this packet is the first success in a row, which is worth 10
  // %.
  UserData::ResetRunFields();
  hb()->ShowPassLevelHb();
  const float bonus = Utils::SaveFloat_Two(hb()->reward() * 10 / 100);
  EXPECT_EQ(textOf(hb()->LDText),
            "连对<color=#fffff>x1</color>  加成<color=#fffff>10%    (" + engine::floatText(bonus) + "元)</color>");
  EXPECT_EQ(textOf(hb()->HbNum), "+<color=#fffff><size=84>" + engine::floatText(hb()->reward()) + "</size></color>元");
  EXPECT_EQ(UserData::LXSuccessTimes, 1);
}

TEST_F(HbPanelTest, ButtonsOfAPanelNeverOpenedOnlyClick) {
  const int before = balance();
  // The handlers are called directly because the buttons are bound when the panel first starts,
  // and here it never has.
  hb()->Receive();
  hb()->MoreRevice();
  advance(kVideo);
  EXPECT_EQ(adsOpened("gold_mfzs"), 0);
  EXPECT_EQ(balance(), before);
  EXPECT_EQ(events(MDData::Event_self_qhb_analysis), 0);
}

TEST_F(HbPanelTest, AFailedOrMissingVideoShowsTheTipPaysNothingAndKeepsThePanel) {
  // The first flag says whether a video is ready and the second whether it plays to its end, so
  // the two outcomes fail at different points.
  const std::pair<const char*, sandbox::AdSetting> outcomes[] = {{"failed", {true, false}}, {"not ready", {false, true}}};
  for (const auto& [what, setting] : outcomes) {
    SCOPED_TRACE(what);
    LogCapture log;
    sdk().setAd("gold_mfzs", setting);
    const int before = balance();
    int paid = 0;
    openTimed([&] { ++paid; });
    // One frame lets the panel start and bind its buttons; without it the click below would reach
    // no handler on the first round.
    frame();
    hb()->MoreReceiveBtn->click();
    advance(kVideo);
    EXPECT_TRUE(shown(hb()));
    EXPECT_FALSE(hb()->busy());
    // The button has to come back to rest, or the player could not try the video again on the open
    // panel.
    EXPECT_TRUE(hb()->MoreReceiveBtn->interactable());
    EXPECT_EQ(balance(), before);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(log.has("视频播放失败"));
    hb()->node()->setActive(false);
  }
}

TEST_F(HbPanelTest, FirstPlayEventsAreSentOnceAndMarked) {
  for (int i = 0; i < 2; ++i) {
    hb()->ShowPassLevelHb();
    advance(3.1);
    hb()->ReceiveBtn->click();
    takeReward();
    advance(2.5);
  }
  EXPECT_EQ(events(MDData::Event_fst_play3_show), 1);
  EXPECT_EQ(events(MDData::Event_fst_play3_click), 1);
  // The default is an empty string, so reading "0" shows that the mark was really written.
  EXPECT_EQ(prefs().getString("fst_play3_show", ""), "0");
  EXPECT_EQ(prefs().getString("fst_play3_click", ""), "0");
  // Unlike the first-play events, the show and click events of the panel are sent in both rounds.
  EXPECT_EQ(events(MDData::Event_self_qhb_analysis, MDData::Key_is_show, "1"), 2);
  EXPECT_EQ(events(MDData::Event_self_qhb_analysis, MDData::Key_is_click, "0"), 2);
}

TEST_F(HbPanelTest, WhileAPassLevelPacketShowsTheWithdrawButtonDrawsAboveIt) {
  engine::Node* txBtn = top()->TXBtn->node();
  hb()->ShowPassLevelHb();
  EXPECT_TRUE(engine::ui::drawsAbove(txBtn));
  advance(3.1);
  hb()->ReceiveBtn->click();
  // The raised drawing order lasts only while the packet shows: the receive closes the panel and
  // puts the button back.
  EXPECT_FALSE(engine::ui::drawsAbove(txBtn));
  EXPECT_TRUE(shown(top()->TxNumTips));
  EXPECT_FALSE(shown(top()->CanTxTips));
  EXPECT_FALSE(shown(top()->HandMover));
}

}  // namespace
