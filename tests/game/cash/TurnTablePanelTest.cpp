// The lucky wheel on the game scene: the draw by balance, whole spins with
// their prizes and the daily flags, the amount's toggle in the withdrawal
// page, and the condition chance's countdown.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Inspect.h"
#include "CashPagesFixture.h"

namespace {

class TurnTablePanelTest : public CashPagesFixture {
 protected:
  // Spins with the candidate at index forced; waits for the light to stop.
  void spin(int index) {
    wheel->pickIndex = [index](int) { return index; };
    wheel->TurnTableLottery();
    for (int k = 0; k < 60 && (wheel->isTurning || wheel->node()->activeSelf()); ++k) advance(0.5);
    ASSERT_FALSE(wheel->isTurning);
  }
};

TEST_F(TurnTablePanelTest, OnlyCashAt150YuanAndHalfAmountsAt50) {
  open();
  std::set<int> at150, at50;
  setBalance(150);
  wheel->pickIndex = nullptr;
  for (int k = 0; k < 200; ++k) {
    wheel->Draw();
    at150.insert(wheel->LottertNum);
  }
  setBalance(50);
  int amounts = 0;
  for (int k = 0; k < 400; ++k) {
    wheel->Draw();
    at50.insert(wheel->LottertNum);
    amounts += wheel->LottertNum == 3 || wheel->LottertNum == 7;
  }
  EXPECT_EQ(at150, (std::set<int>{1, 5}));
  EXPECT_EQ(at50, (std::set<int>{1, 3, 5, 7}));
  EXPECT_EQ(wheel->reward, 200);
  EXPECT_GT(amounts, 140);  // about half of 400
  EXPECT_LT(amounts, 260);
}

TEST_F(TurnTablePanelTest, AWonAmountJoinsTheWithdrawalPageWithItsCountdown) {
  setBalance(50);
  open();
  showPage();
  wheel->ShowTurnTablePanel(0, "");
  EXPECT_EQ(text(wheel->text), TurnTablePanel::kText);
  spin(2);  // sector 7
  EXPECT_EQ(wheel->LottertNum, 7);
  EXPECT_FALSE(wheel->node()->activeSelf());
  ASSERT_EQ(UserData::turntableAmountList.TurntableAmounts.size(), 1u);
  EXPECT_EQ(UserData::turntableAmountList.TurntableAmounts[0].amount, "200");
  EXPECT_NE(prefs().getString(PrefKeys::TurntableAmountList).find("\"200\""), std::string::npos);
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"Reward"}));
  ASSERT_EQ(page->TurnTableToggles.size(), 1u);
  engine::ui::Toggle* t = page->TurnTableToggles[0];
  auto* w = t->node()->getComponent<TurnTableToggle>();
  EXPECT_TRUE(t->node()->activeInHierarchy());
  EXPECT_EQ(text(w->label), "200元");
  EXPECT_EQ(text(w->Time), "09:59");  // won a moment ago, to the second
  t->setIsOn(true);
  ASSERT_GE(page->TurnTableRequiresParent->childCount(), 1);
  EXPECT_EQ(text(page->TurnTableRequiresParent->child(0)->find("Title")), "金额达到200");
  EXPECT_EQ(text(page->TurnTableRequiresParent->child(0)->find("ProgressText")), "50/200");
  // The dialog's button flies it into the toggle and hides it; it keeps its place for the next showing.
  engine::Node* d = PopUpPanel::This()->node()->find("Reward");
  ASSERT_NE(d, nullptr);
  const engine::Vec3 home = d->localPosition;
  d->find("TextBtn")->getComponent<engine::ui::Button>()->onClick.invoke();
  advance(0.5);
  EXPECT_TRUE(d->activeSelf());
  // It flies to the toggle in sight: the page has scrolled to it.
  const auto toggle = engine::ui::screenRect(*t->node()), view = engine::ui::screenRect(*page->FitScroll);
  EXPECT_GE(toggle.y, view.y - 1);
  EXPECT_LE(toggle.y + toggle.h, view.y + view.h + 1);
  advance(0.7);
  EXPECT_FALSE(d->activeSelf());
  EXPECT_EQ(d->localPosition.x, home.x);
  EXPECT_EQ(d->localScale.x, 1.0f);
  EXPECT_EQ(count("self_zp_analysis"), 3);  // shown, amount won, its value
}

TEST_F(TurnTablePanelTest, AnAmountBelowTheBalanceIsStoredButItsToggleHidden) {
  setBalance(300);
  open();
  showPage();
  TurntableAmount won{"200", now().toText()};
  UserData::turntableAmountList.TurntableAmounts.push_back(won);
  engine::Node* n = page->AddTurnTableToggle(won, 0);
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(n->activeSelf());
}

TEST_F(TurnTablePanelTest, TheDailyOpeningsMarkTheirFlagWhateverThePrize) {
  struct Case {
    int openType;
    int index;  // 0: cash (sector 1), 2: amount (sector 7)
    const char* flag;
  };
  for (const Case c : {Case{100, 0, "EveryDayTX100"}, Case{100, 2, "EveryDayTX100"}, Case{200, 0, "EveryDayTX200"}}) {
    SCOPED_TRACE(std::to_string(c.openType) + " " + std::to_string(c.index));
    setBalance(50);
    open();
    DataPrefabs::SetBool(PrefKeys::EveryDayTX100, false);
    DataPrefabs::SetBool(PrefKeys::EveryDayTX200, false);
    wheel->ShowTurnTablePanel(c.openType, "");
    spin(c.index);
    EXPECT_TRUE(DataPrefabs::GetBool(c.flag));
    EXPECT_EQ(dialogs(), (std::vector<std::string>{"Reward"}));
    if (c.index == 0) {
      EXPECT_GT(UserData::redTicket, Utils::YuanToHB(50));
    }
    restartRun();
  }
}

TEST_F(TurnTablePanelTest, TheConditionOpeningCountsDownItsDeadline) {
  open();
  wheel->ShowTurnTablePanel(0, wholeNow().addSeconds(4 * 60 + 30).toText());
  EXPECT_EQ(text(wheel->text), std::string(TurnTablePanel::kText) + "\n本次提现机会剩余时间：<color=#ec1f34>04:30</color>");
  advance(1.02);
  EXPECT_NE(text(wheel->text).find("04:29"), std::string::npos);
  advance(4 * 60 + 30);
  EXPECT_EQ(text(wheel->text), TurnTablePanel::kText);
  // The wheel still spins after the countdown.
  setBalance(150);
  spin(1);
  EXPECT_EQ(wheel->LottertNum, 5);
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"Reward"}));
}

}  // namespace
