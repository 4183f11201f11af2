// The withdrawal page: its tips without the server, the tier rules (used-up,
// local tiers the balance reached, wheel amounts), the first-time events
// across restarts and the wheel amounts that expired while the game was shut.
#include <gtest/gtest.h>

#include "CashPagesFixture.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Slider.h"
#include "support/EffectsPlayed.h"

namespace {

class MyInfoPanelTest : public CashPagesFixture {};

// Each row needs its own reason for refusal: 0.25 is below 0.30; 3 of 5 levels are passed; a wheel
// amount is chosen although balance and requirement would satisfy the tier; or there is no tier at
// all.
TEST_F(MyInfoPanelTest, WithdrawTipsWithoutContactingTheServer) {
  struct Case {
    const char* name;
    float balance;
    std::vector<amountList> tiers;
    bool pickWheel;
    const char* tip;
  };
  const Case cases[] = {
      {"balance below the tier", 0.25f, {tier("0.30", 1, 1, {req("通关3关", 3, 3)})}, false, "金额不足"},
      {"requirement unmet", 1.0f, {tier("0.30", 1, 1, {req("通关5关", 5, 3)})}, false, "请先完成提现条件"},
      {"wheel amount selected", 100.0f, {tier("0.30", 1, 1, {req("通关3关", 3, 3)})}, true, "请先完成提现条件"},
      {"no server tier", 1.0f, {}, false, "请先完成提现条件"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setBalance(c.balance);
    UserData::TXConfigsInfos.conditionList = c.tiers;
    open();
    // Put in place after open() and before showPage(), so the amount is there when the page's
    // toggles are checked.
    if (c.pickWheel) UserData::turntableAmountList.TurntableAmounts = {{"200", now().toText()}};
    showPage();
    if (c.pickWheel) {
      ASSERT_EQ(page->TurnTableToggles.size(), 1u);
      // Choosing a wheel amount takes the selection away from the server tier: the id becomes -1
      // and the amount 0, which is what NewTx() then works from.
      page->TurnTableToggles[0]->setIsOn(true);
      EXPECT_EQ(page->TXId, -1);
      EXPECT_EQ(page->TXAmount, 0.0f);
    }
    // Three rows expect the same tip, so the check is on the increase and not on the total.
    const int before = tips(c.tip);
    // Marks the position in the call record; calls made while opening the page are thereby left
    // out of the search below.
    const std::size_t calls = sdk().callCount();
    page->NewTx();
    settle();
    EXPECT_EQ(tips(c.tip), before + 1);
    for (const auto& call : sdk().callsSince(calls)) {
      const std::string& m = call.method;
      EXPECT_TRUE(m.find("netCash") == std::string::npos && m.find("UserInfo") == std::string::npos) << m;
    }
    restartRun();
  }
}

// Selection passes over a tier whose total_num is 0 and lands on the next one.
TEST_F(MyInfoPanelTest, AUsedUpTierIsShownCoveredAndNeverSelected) {
  setBalance(5);
  // The first tier's requirement is met (3 of 3) and the balance of 5 covers it, so only its count
  // of 0 can keep it from being chosen.
  UserData::TXConfigsInfos.conditionList = {tier("0.30", 1, 0, {req("通关3关", 3, 3)}),
                                            tier("1.00", 2, 1, {req("通关5关", 5, 1), req("看2个视频", 2, 2)})};
  open();
  showPage();
  ASSERT_EQ(page->ReallyTxToggles.size(), 2u);
  engine::ui::Toggle* used = page->ReallyTxToggles[0];
  EXPECT_TRUE(used->node()->find("NotSelete")->activeSelf());
  EXPECT_FALSE(used->interactable());
  EXPECT_FALSE(used->isOn());
  EXPECT_TRUE(page->ReallyTxToggles[1]->isOn());
  EXPECT_EQ(page->TXId, 2);
  EXPECT_FLOAT_EQ(page->TXAmount, 1.0f);
  EXPECT_EQ(text(page->ReallyTxToggles[1]->node()->find("Label")), "1.00元");
  // The chosen tier's requirement rows.
  ASSERT_GE(page->RequiresParent->childCount(), 2);
  // The row shows progress as real over need: with need 5 and real 1 the text is "1/5" and the
  // slider stands at 1 of a maximum of 5.
  engine::Node* row = page->RequiresParent->child(0);
  EXPECT_EQ(text(row->find("Title")), "通关5关");
  EXPECT_EQ(text(row->find("ProgressText")), "1/5");
  auto* bar = row->find("ConditionProgress")->getComponent<engine::ui::Slider>();
  EXPECT_EQ(bar->maxValue(), 5);
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(text(page->RequiresParent->child(1)->find("ProgressText")), "2/2");
  // A tap on the covered tier changes nothing.
  used->onPointerClick({});
  EXPECT_FALSE(used->isOn());
  EXPECT_EQ(page->TXId, 2);
}

// A withdrawn tier reads as its amount with "已提现" under it, with room
// between the two lines (the layout check, asked for texts closer than that).
TEST_F(MyInfoPanelTest, AWithdrawnTierLeavesRoomUnderItsAmount) {
  constexpr float kRoom = 12;
  setBalance(5);
  UserData::TXConfigsInfos.conditionList = {tier("0.30", 1, 0, {req("通关3关", 3, 3)}),
                                            tier("1.00", 2, 1, {req("通关5关", 5, 1)})};
  open();
  // The local tier is used up in the same way as the server tier, through a total_num of 0, so
  // both kinds of toggle show the caption under test.
  LocalAmountList usedLocal = local("50");
  usedLocal.total_num = 0;
  UserData::TXConfigsInfos.LocalAmountLists = {usedLocal};
  showPage();
  frame();
  ASSERT_EQ(page->ReallyTxToggles.size(), 2u);
  ASSERT_EQ(page->LocalTxToggles.size(), 1u);
  engine::ui::LayoutCheckOptions spaced;
  spaced.tolerance = -kRoom;  // boxes nearer than kRoom count as meeting
  // One check yields the faults for everything it examines; the loop below picks out those that
  // concern the two amounts.
  const auto faults = engine::ui::checkLayout(spaced);
  for (engine::ui::Toggle* used : {page->ReallyTxToggles[0], page->LocalTxToggles[0]}) {
    SCOPED_TRACE(used->node()->path());
    engine::Node* caption = used->node()->find("NotSelete/Text");
    ASSERT_TRUE(caption && caption->activeInHierarchy());
    EXPECT_EQ(text(caption), "已提现");
    // Faults name their nodes by path, and the amount may be either side of the pair, so its path
    // is compared with both.
    const std::string label = used->node()->find("Label")->path();
    for (const auto& f : faults)
      if (f.kind == engine::ui::LayoutFaultKind::TextOverText && (f.node == label || f.other == label))
        ADD_FAILURE() << describe(f);
  }
}

// With a balance of 60 the target of 50 is reached and its toggle hidden, 100 becomes the first
// visible and is switched on, and 200 stays off.
TEST_F(MyInfoPanelTest, LocalTiersTheBalanceReachedAreHiddenAndTheFirstVisibleIsOn) {
  setBalance(60);
  // Without server tiers the initial selection falls to a local one.
  UserData::TXConfigsInfos.conditionList.clear();
  open();
  UserData::TXConfigsInfos.LocalAmountLists = {local("50"), local("100", "余额达到100元"), local("200")};
  showPage();
  ASSERT_EQ(page->LocalTxToggles.size(), 3u);
  EXPECT_FALSE(page->LocalTxToggles[0]->node()->activeSelf());
  EXPECT_TRUE(page->LocalTxToggles[1]->node()->activeSelf());
  EXPECT_TRUE(page->LocalTxToggles[1]->isOn());
  EXPECT_FALSE(page->LocalTxToggles[2]->isOn());
  // A local tier has no id to withdraw with, so the page holds -1, as for a wheel amount.
  EXPECT_EQ(page->TXId, -1);
  engine::Node* row = page->RequiresParent->child(0);
  EXPECT_EQ(text(row->find("Title")), "余额达到100元");
  EXPECT_EQ(text(row->find("ProgressText")), "60/100");
  // A local tier is a target, never withdrawn.
  page->NewTx();
  EXPECT_EQ(tips("请先完成提现条件"), 1);
}

// Two showings in each of two runs cover both kinds of repetition: within a run, and after a
// restart that keeps the preferences.
TEST_F(MyInfoPanelTest, FirstTimeEventsAreSentOnceAcrossRestarts) {
  const char* events[] = {"fst_play5_show", "fst_play5_click", "fst_play6_close_click", "fst_play6_show"};
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    UserData::TXConfigsInfos.conditionList = {tier("0.30", 1, 1, {req("通关3关", 3, 0)})};
    open();
    for (int shown = 0; shown < 2; ++shown) {
      showPage();
      page->NewTx();
      page->CloseBtn->onClick.invoke();
      frame();
    }
    // The count starts over with each run, so the second must see 0 for all four events. The
    // comparison with events[3] is by pointer, which works because e is taken from that same
    // array; that event is expected in neither run.
    for (const char* e : events) EXPECT_EQ(count(e), run == 0 && e != events[3] ? 1 : 0) << e;
    restartRun();
  }
  // The stored "0" marks an event as already sent and is what survives the restart.
  for (const char* e : {"fst_play5_show", "fst_play5_click", "fst_play6_close_click"})
    EXPECT_EQ(prefs().getString(e), "0") << e;
}

// An amount lives 10 minutes. Of those won 15, 12 and 2 minutes ago only the last is left, with 8
// minutes to go.
TEST_F(MyInfoPanelTest, WheelAmountsThatExpiredWhileShutAreDropped) {
  open();
  // Whole seconds are used because the countdown is compared with an exact "08:00".
  auto at = [&](int minutesAgo) { return wholeNow().addSeconds(-minutesAgo * 60.0).toText(); };
  TurntableAmountList won;
  won.TurntableAmounts = {{"200", at(15)}, {"500", at(12)}, {"700", at(2)}};
  // Saved and followed by a restart, so the amounts reach the page through the preferences and not
  // through memory.
  won.Save();
  restartRun();
  open();
  // Loading alone drops nothing; the expired entries go when the page is shown.
  ASSERT_EQ(UserData::turntableAmountList.TurntableAmounts.size(), 3u);  // as loaded
  showPage();
  ASSERT_EQ(page->TurnTableToggles.size(), 1u);
  auto* toggle = page->TurnTableToggles[0]->node()->getComponent<TurnTableToggle>();
  EXPECT_EQ(toggle->turntableAmount.amount, "700");
  EXPECT_EQ(text(toggle->label), "700元");
  EXPECT_EQ(text(toggle->Time), "08:00");
  // Reads the preference back to show that the shortened list was also written, not just shortened
  // in memory.
  auto stored = TurntableAmountList::FromJson(prefs().getString(PrefKeys::TurntableAmountList));
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->TurntableAmounts.size(), 1u);
  EXPECT_EQ(stored->TurntableAmounts[0].amount, "700");
  EXPECT_TRUE(page->TurnTableTXToggleParent->parent()->activeSelf());
  // Its 10 minutes run out on screen: the toggle and the section go, the entry stays for the run.
  advance(8 * 60 + 1);
  // The 481 seconds just passed are one more than the 480 that were left.
  EXPECT_TRUE(page->TurnTableToggles.empty());
  EXPECT_FALSE(page->TurnTableTXToggleParent->parent()->activeSelf());
  EXPECT_EQ(UserData::turntableAmountList.TurntableAmounts.size(), 1u);
}

// A tap on the chosen amount keeps it chosen, for the withdraw button too,
// and is heard; a tap on another amount chooses that one.
TEST_F(MyInfoPanelTest, ATapOnTheChosenAmountKeepsItChosen) {
  setBalance(5);
  UserData::TXConfigsInfos.conditionList = {tier("0.30", 1, 1, {req("通关3关", 3, 0)}),
                                            tier("1.00", 2, 1, {req("通关5关", 5, 1)})};
  open();
  UserData::turntableAmountList.TurntableAmounts = {{"200", now().toText()}};
  showPage();
  ASSERT_EQ(page->ReallyTxToggles.size(), 2u);
  ASSERT_EQ(page->TurnTableToggles.size(), 1u);
  struct Case {
    const char* name;
    engine::ui::Toggle* toggle;
    int id;
    float amount;
  };
  // Built after showPage() because the toggles are taken from the shown page. The last two columns
  // are what the withdraw button would use; a wheel amount leaves them at -1 and 0.
  const Case cases[] = {{"the first tier, chosen on opening", page->ReallyTxToggles[0], 1, 0.3f},
                        {"the second tier", page->ReallyTxToggles[1], 2, 1.0f},
                        {"a wheel amount", page->TurnTableToggles[0], -1, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first tier is already on. The others need one tap to become chosen, so that the tap
    // under test always meets a chosen toggle.
    if (!c.toggle->isOn()) c.toggle->onPointerClick({});
    ASSERT_TRUE(c.toggle->isOn());
    // Created after any preparing tap, so exactly one click sound is expected.
    testsupport::EffectsPlayed effects;
    c.toggle->onPointerClick({});
    EXPECT_TRUE(c.toggle->isOn()) << "still chosen";
    EXPECT_EQ(page->TXId, c.id);
    EXPECT_FLOAT_EQ(page->TXAmount, c.amount);
    EXPECT_EQ(effects.clips(), std::vector<std::string>{"Music/click"}) << "the tap is heard";
    int on = 0;
    // Adds the flags up as 0 or 1; a sum of 1 means the tapped toggle is the only one on in its
    // group.
    for (auto* t : c.toggle->group()->toggles()) on += t->isOn();
    EXPECT_EQ(on, 1);
  }
}

}  // namespace
