// The top bar (balance digits, goal bubble texts, the timed panel toggle),
// the bottom bar's tabs and the game page's shortcuts and restart button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/PrefStore.h"
#include "engine/ui/Image.h"
#include "game/core/ResourcesLoad.h"
#include "game/puzzle/LevelManager.h"
#include "game/screens/ScreenDigits.h"
#include "game/sdk/MDData.h"
#include "RewardFixture.h"
#include "game/tasks/TaskPanel.h"

namespace {

class BarsTest : public testsupport::RewardFixture {
 protected:
  // The digits a group of digit images shows, read back from their sprites
  // ("." for a shown point); hidden images are skipped.
  std::string digitsOf(engine::Node* parent, const std::vector<const char*>& names,
                       const ScreenDigits::Sheet& sheet) {
    // A digit is recognised by its sprite: the position of the same sprite in the sheet is the
    // digit. A shown image whose sprite is not in this sheet adds nothing, so a wrong sheet turns
    // up as a missing digit.
    std::string out;
    for (const char* n : names) {
      engine::Node* image = parent->find(n);
      if (!shown(image)) continue;
      if (std::string(n) == ".") {
        out += '.';
        continue;
      }
      auto* img = image->getComponent<engine::ui::Image>();
      for (std::size_t d = 0; d < sheet.size(); ++d)
        if (img->sprite == sheet[d]) out += char('0' + d);
    }
    return out;
  }
  std::string balanceDigits() {
    // Names "0" to "3" hold the whole yuan and "4" and "5" the decimals, with the point between
    // them.
    return digitsOf(top()->HBNumParent, {"0", "1", "2", "3", ".", "4", "5"}, ScreenDigits::TXNum());
  }
  std::string goalText() { return textOf(top()->TxNumTips->find("Text")->getComponent<engine::ui::Text>()); }
  engine::ui::Button* tab(engine::Node* n) { return n->getComponent<engine::ui::Button>(); }
};

TEST_F(BarsTest, TheBalanceShowsWholeFenWithPointAndDecimalsOnlyWhenThereAreAny) {
  // 10,000 tickets make one yuan. 123456 is 12.3456 and is cut, not rounded, to 12.34; 125000
  // drops its trailing zero; 9 tickets are less than a fen and show as 0. There are four whole
  // places, which 99990000 fills exactly.
  const struct {
    int tickets;
    const char* shows;
  } cases[] = {{123456, "12.34"}, {120000, "12"}, {125000, "12.5"}, {9, "0"}, {99990000, "9999"}, {123450000, "1234"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tickets);
    UserData::redTicket = c.tickets;
    top()->UpdateTxBtnInfo();
    EXPECT_EQ(balanceDigits(), c.shows);
  }
  // Each digit takes its sprite's own size.
  engine::Node* one = top()->HBNumParent->find("0");
  const auto* sprite = one->getComponent<engine::ui::Image>()->sprite.get();
  // A sprite with 100 pixels per unit is as wide in the layout as in pixels; one with 200 would be
  // half as wide.
  EXPECT_FLOAT_EQ(engine::ui::UiRect::of(one)->size().x, sprite->rect.w * 100 / sprite->pixelsPerUnit);
}

TEST_F(BarsTest, GoalBubbleTexts) {
  UserData::redTicket = 15000;  // 1.5 yuan
  // The first text depends on the balance: 10 - 1.5 leaves 8.5 to earn. The others use just what
  // is passed in. A remaining count of 0 turns the text into "can withdraw" for any kind;
  // otherwise "pass" counts levels, and the video, sign and lottery kinds all count videos.
  const struct {
    std::function<void()> show;
    const char* text;
  } cases[] = {
      {[&] { top()->ShowTxNumTips(10); }, "再赚8.5元\n可提现10元"},
      {[&] { top()->ShowTxNumTips2(0.3f); }, "可提现0.3元"},
      {[&] { top()->ShowTxNumTips3(10, 15, "pass"); }, "再过15关\n即可提现10元"},
      {[&] { top()->ShowTxNumTips3(10, 0, "pass"); }, "可提现10元"},
      {[&] { top()->ShowTxNumTips3(20, 0, "video"); }, "可提现20元"},
      {[&] { top()->ShowTxNumTips3(20, 3, "video"); }, "再看3视频\n即可提现20元"},
      {[&] { top()->ShowTxNumTips3(20, 2, "sign"); }, "再看2视频\n即可提现20元"},
      {[&] { top()->ShowTxNumTips3(20, 1, "lottery"); }, "再看1视频\n即可提现20元"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Puts up the other bubble and the hand first, so every case also has to take them down.
    top()->ShowCantxTips();
    c.show();
    EXPECT_EQ(goalText(), c.text);
    EXPECT_TRUE(shown(top()->TxNumTips));
    EXPECT_FALSE(shown(top()->CanTxTips));
    EXPECT_FALSE(shown(top()->HandMover));
  }
  top()->ShowCantxTips();
  EXPECT_TRUE(shown(top()->CanTxTips));
  EXPECT_TRUE(shown(top()->HandMover));
  EXPECT_FALSE(shown(top()->TxNumTips));
}

// What is left to earn is counted in the fen the balance shows: float
// subtraction wrote 300 - 299.87 as 0.1300049. Past the last tier there is
// no goal: the bubble goes, also when a pass-level packet closes.
TEST_F(BarsTest, TheGoalToEarnIsWholeFenAndPastTheLastTierThereIsNone) {
  UserData::redTicket = 2998700;  // 299.87 yuan
  top()->ShowTxNumTips(300);
  EXPECT_EQ(goalText(), "再赚0.13元\n可提现300元");
  // 0.2999 yuan shows as 0.29, so 0.01 is left to earn, not 0.0001.
  UserData::redTicket = 2999;  // shows 0.29
  top()->ShowTxNumTips(0.3f);
  EXPECT_EQ(goalText(), "再赚0.01元\n可提现0.3元");

  UserData::redTicket = 99990100;  // 9999.01 yuan, every tier used: the last amount is below
  top()->ShowTxNumTips(300);
  EXPECT_FALSE(shown(top()->TxNumTips));
  EXPECT_FALSE(shown(top()->CanTxTips));
  EXPECT_FALSE(shown(top()->HandMover));
  // The closing of a packet in short: another bubble covers the goal, then the goal is asked for
  // again. With no goal left, that bubble and its hand must still go.
  top()->ShowCantxTips();
  top()->ShowGoalAgain();
  EXPECT_FALSE(shown(top()->TxNumTips)) << "no goal to show again";
  EXPECT_FALSE(shown(top()->CanTxTips));
  EXPECT_FALSE(shown(top()->HandMover));

  // Now there is a goal, and ShowGoalAgain brings back its text without being told the amount.
  top()->ShowTxNumTips2(300);
  top()->ShowCantxTips();
  top()->ShowGoalAgain();
  EXPECT_TRUE(shown(top()->TxNumTips));
  EXPECT_EQ(goalText(), "可提现300元");
}

TEST_F(BarsTest, TheTimedPanelOpensAndClosesOverHalfASecondIgnoringPressesMeanwhile) {
  advance(0.6);  // the collapsed first showing at start is over
  engine::Node* panel = top()->TimeHbPanel;
  ASSERT_FALSE(shown(panel));
  tap(top()->TimeHbBtn->node());
  EXPECT_TRUE(shown(panel));
  // The second press falls 0.2 seconds into the opening. The check follows at 0.55, just past the
  // half second, when a press that had been taken would show.
  advance(0.2);
  tap(top()->TimeHbBtn->node());  // a second press while it opens
  advance(0.35);
  EXPECT_TRUE(shown(panel)) << "the second press did not close it";
  EXPECT_FLOAT_EQ(panel->localScale.y, 1);
  EXPECT_EQ(textOf(top()->TimeHbTimes), "4");
  // Events pile up over the whole test, so the count is taken right before the closing call and
  // compared as a difference.
  const int closes = events(MDData::Event_self_pzl_enter_click_home, MDData::Key_type_id, "主界面_拆红包");
  top()->ShowTimeHbpanel();
  advance(0.55);
  EXPECT_FALSE(shown(panel));
  EXPECT_EQ(events(MDData::Event_self_pzl_enter_click_home, MDData::Key_type_id, "主界面_拆红包"), closes + 1);
}

TEST_F(BarsTest, TheSelectedTabTakesNoPressAndShowsItsSelectedLook) {
  // Index 1 is the game tab, selected from the start; the task tab is index 0.
  EXPECT_EQ(bar()->selectedIndex(), 1);
  EXPECT_FALSE(tab(bar()->GameBtn)->interactable());
  EXPECT_TRUE(shown(bar()->GameBtn->find("Selete")));
  EXPECT_FALSE(shown(bar()->GameBtn->find("Normal")));
  const int before = events(MDData::Event_self_pzl_enter_click_home);
  tap(bar()->GameBtn);
  EXPECT_EQ(events(MDData::Event_self_pzl_enter_click_home), before) << "pressing the selected tab does nothing";
  tap(bar()->TaskBtn);
  EXPECT_EQ(bar()->selectedIndex(), 0);
  EXPECT_TRUE(shown(static_cast<engine::Component*>(ui()->taskPanel)));
  EXPECT_FALSE(shown(page()));
  EXPECT_FALSE(tab(bar()->TaskBtn)->interactable());
  EXPECT_TRUE(tab(bar()->GameBtn)->interactable());
  EXPECT_EQ(events(MDData::Event_self_pzl_enter_click_home, MDData::Key_type_id, "底栏_任务"), 1);
  // A tab has one dot for each of its two looks. Both are switched on whichever look is up, so the
  // dot stays right when the selection changes.
  bar()->SetPointActive(true);
  EXPECT_TRUE(bar()->Point1->activeSelf());
  EXPECT_TRUE(bar()->Point2->activeSelf());
  EXPECT_TRUE(shown(bar()->Point2)) << "the dot on the look that shows";
}

TEST_F(BarsTest, TheTaskAndMineTabsCloseTheTimedPanelTheGameTabLeavesIt) {
  advance(0.6);
  const std::pair<const char*, engine::Node*> tabs[] = {{"task", bar()->TaskBtn}, {"mine", bar()->MyBtn}};
  for (const auto& [name, t] : tabs) {
    SCOPED_TRACE(name);
    // Each round starts from the game tab, because a selected tab takes no press and the tap below
    // would do nothing.
    bar()->ShowGamePanel();
    // This call toggles, so it opens the panel only if the round before left it closed, as its tap
    // does.
    top()->ShowTimeHbpanel();
    advance(0.6);
    ASSERT_TRUE(shown(top()->TimeHbPanel));
    tap(t);
    EXPECT_FALSE(shown(top()->TimeHbPanel));
  }
  // Leaves the game tab by a direct call, so that the tap on it further down counts. The panel is
  // opened after this, as going to the task page would close it.
  bar()->ShowTaskPanel();
  EXPECT_TRUE(shown(static_cast<engine::Component*>(ui()->taskPanel)));
  top()->ShowTimeHbpanel();
  advance(0.6);
  tap(bar()->GameBtn);
  EXPECT_TRUE(shown(page()));
  EXPECT_FALSE(shown(static_cast<engine::Component*>(ui()->taskPanel)));
  EXPECT_FALSE(shown(static_cast<engine::Component*>(ui()->myInfoPanel)));
  EXPECT_TRUE(shown(top()->TimeHbPanel));
}

TEST_F(BarsTest, RestartIsIgnoredUnderTheVictoryCover) {
  // A new node is active, so the cover is up as soon as the screen knows it.
  engine::Node* cover = engine::Node::create("BlackImage");
  ui()->BlackImage = cover;
  const int restarts = events(MDData::Event_level_restart);
  const int successes = events(MDData::Event_level_success, MDData::Key_slevel_id, "0");
  LevelManager::Instance()->m_GameState = LevelManager::GameState::Victory;
  page()->ReStart->click();
  EXPECT_EQ(LevelManager::Instance()->m_GameState, LevelManager::GameState::Victory);
  EXPECT_EQ(events(MDData::Event_level_restart), restarts);
  // The state is still Victory here: it is the cover, not the state, that holds a restart back.
  cover->setActive(false);
  page()->ReStart->click();
  EXPECT_EQ(LevelManager::Instance()->m_GameState, LevelManager::GameState::Play);
  EXPECT_EQ(events(MDData::Event_level_restart), restarts + 1);
  // A restart is expected to send a level_success with slevel_id 0 along with its own event.
  EXPECT_EQ(events(MDData::Event_level_success, MDData::Key_slevel_id, "0"), successes + 1);
}

TEST_F(BarsTest, TheDailyShortcutShowsTodaysLevelsAndTheNextGoal) {
  // The names double as child indexes: children 0 to 2 hold today's count and 4 to 6 the goal.
  // Child 3 belongs to neither and is not read.
  const std::vector<const char*> today = {"0", "1", "2"}, goal = {"4", "5", "6"};
  engine::Node* digits = page()->Task1TextParent;
  auto shows = [&](const std::vector<const char*>& names) {
    std::string out;
    for (const char* n : names) {
      const int index = n[0] - '0';
      engine::Node* image = digits->child(index);
      if (!shown(image)) continue;
      auto* img = image->getComponent<engine::ui::Image>();
      for (std::size_t d = 0; d < ScreenDigits::SZNun().size(); ++d)
        if (img->sprite == ScreenDigits::SZNun()[d]) out += char('0' + d);
    }
    return out;
  };
  UserData::EveryDayTXTaskNum = 7;
  page()->UpdateEveryDayText();
  EXPECT_EQ(shows(today), "7");
  EXPECT_EQ(shows(goal), "100");
  // Today's count stays at 7, so the goal moves from 100 to 200 because of the stored flag, not
  // because of the levels passed.
  prefs().setInt("EveryDayTX100", 1);
  page()->UpdateEveryDayText();
  EXPECT_EQ(shows(goal), "200");
  prefs().setInt("EveryDayTX200", 1);
  UserData::EveryDayTXTaskNum = 205;
  page()->UpdateEveryDayText();
  EXPECT_EQ(shows(today), "205");
  EXPECT_EQ(shows(goal), "200") << "after both the goal stays";
}

TEST_F(BarsTest, TheTaskShortcutShowsTheFirstTask) {
  // The two tasks differ in target, kind and reward, so a value taken from the second would show:
  // its target is 3 and its reward 1, against 10 and 5.
  UserData::AllTaskDatas.taskDatas = {TaskData{1, 10, "看视频", "Video", 5}, TaskData{2, 3, "过关", "Pass", 1}};
  UserData::Task_Video = 3;
  page()->UpdateConditionTask();
  engine::Node* sentence = page()->ConditionTaskText;
  auto spriteOf = [](engine::Node* n) { return n->getComponent<engine::ui::Image>()->sprite; };
  EXPECT_EQ(spriteOf(sentence->find("Text1")), page()->s_Video);
  EXPECT_EQ(spriteOf(sentence->find("Text2")), page()->s_vidoe2);
  EXPECT_EQ(digitsOf(sentence, {"0", "1", "2"}, ScreenDigits::SZNun2()), "10");
  // One row of images holds both numbers: names 0 to 2 the progress, 3 to 5 the target, here 3 out
  // of 10.
  EXPECT_EQ(digitsOf(page()->ConditionTaskNumText, {"0", "1", "2"}, ScreenDigits::SZNun2()), "3");
  EXPECT_EQ(digitsOf(page()->ConditionTaskNumText, {"3", "4", "5"}, ScreenDigits::SZNun2()), "10");
  EXPECT_EQ(digitsOf(page()->NumParent, {"0", "1", "2"}, ScreenDigits::SZNun()), "5");
  // The shortcut opens the task page and closes the timed panel.
  advance(0.6);
  // Opened first, so that finding it closed after the click means something; the wait lets the
  // opening finish.
  top()->ShowTimeHbpanel();
  advance(0.6);
  page()->ConditionTaskBtn->click();
  EXPECT_EQ(bar()->selectedIndex(), 0);
  EXPECT_FALSE(shown(top()->TimeHbPanel));
}

}  // namespace
