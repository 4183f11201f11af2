// The pop-up dialogs on the real layer and templates: close after the
// callback, the once-per-install new-player dialog, the daily dialog, the
// back-flow claim, the new-player hint, the exit dialog, the no-network retry
// and the special banner.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Text.h"
#include "game/core/DataPrefabs.h"
#include "game/core/PrefKeys.h"
#include "game/core/PoolManger.h"
#include "game/core/Timer.h"

namespace {

// Opens dialogs through PopUpPanel and reads them back from the children of its node, where an
// active child bearing a dialog's key is an open dialog. Texts and buttons are reached by their
// paths in the real templates. A closed instance is handed out again at a later showing, so
// several tests keep the pointer across a close and check that no text, button state or action of
// the earlier showing is left. Between a close and the next showing they mostly let a frame or
// some game time pass. Tiers, balance and counters are set directly in UserData before a dialog is
// shown.
class PopUpPanelTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    panel = PopUpPanel::This();
  }
  // Returns the first open dialog with that key, or null when none is open; a closed instance is
  // skipped even if it is still a child.
  engine::Node* shown(const char* key) {
    for (const auto& d : panel->node()->children())
      if (d->activeSelf() && d->name() == key) return d.get();
    return nullptr;
  }
  // The path has to exist, since the result of find is dereferenced. A node without text gives
  // "?", which fails the comparison instead of crashing.
  static std::string text(engine::Node* d, const char* path) { return engine::ui::textOf(*d->find(path)).value_or("?"); }
  static void click(engine::Node* d, const char* path) { d->find(path)->getComponent<engine::ui::Button>()->click(); }
  // Both the path and a component that has an interactable state must be there, because the
  // optional is dereferenced without a check.
  static bool interactable(engine::Node* d, const char* path) { return *engine::ui::interactableOf(*d->find(path)); }
  static amountList tier(const char* amount, int totalNum, std::vector<requires_> reqs = {}) {
    amountList t;
    t.amount = amount;
    t.total_num = totalNum;
    t.Requires = std::move(reqs);
    return t;
  }
  // need is the target and real what has been reached, so what is left is need - real.
  static requires_ req(const char* type, int need, int real) {
    requires_ r;
    r.type = type, r.need = need, r.real = real;
    return r;
  }
  PopUpPanel* panel = nullptr;
};

TEST_F(PopUpPanelTest, RewardRunsItsActionThenClosesAndTheInstanceIsReusedClean) {
  std::vector<std::string> order;
  // Notes whether the dialog is still open at the moment its action runs, which fixes the order of
  // action and close.
  panel->ShowReward("2.5", "获得现金奖励", "下一行", true, [&] { order.push_back(shown("Reward") ? "open" : "closed"); });
  engine::Node* d = shown("Reward");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(text(d, "Bg/Title/TitleText"), "恭喜您");
  EXPECT_EQ(text(d, "Bg/RewardTips/NumParent/Num"), "2.5");
  click(d, "TextBtn");
  EXPECT_EQ(order, (std::vector<std::string>{"open"}));  // the action runs before the close
  EXPECT_EQ(shown("Reward"), nullptr);
  frame();
  // Reused: the earlier action is gone from the button.
  int runs = 0;
  panel->ShowReward("1", "a", "b", false, [&] { ++runs; });
  // The same instance comes back, so an action left over from the first showing would add a second
  // entry to order.
  ASSERT_EQ(shown("Reward"), d);
  click(d, "TextBtn");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(order.size(), 1u);
  EXPECT_EQ(shown("Reward"), d);  // isclose false: it stays
}

TEST_F(PopUpPanelTest, NewPlayerWithdrawalIsOfferedOncePerInstallEvenWithoutATier) {
  panel->ShowNewPlayerCanTx();  // no configuration: nothing shown, but its chance is used
  EXPECT_TRUE(DataPrefabs::GetBool(PrefKeys::ShowNewPlayerCanTx));
  EXPECT_TRUE(dialogs().empty());
  // A tier is there now, but the mark set by the first call already blocks the dialog.
  UserData::TXConfigsInfos.conditionList = {tier("0.30", 1)};
  panel->ShowNewPlayerCanTx();
  EXPECT_TRUE(dialogs().empty());
  EXPECT_EQ(count("fst_play4_show"), 0);
}

TEST_F(PopUpPanelTest, NewPlayerWithdrawalShowsTheBalanceOnce) {
  UserData::TXConfigsInfos.conditionList = {tier("0.30", 1)};
  UserData::redTicket = 3000;
  panel->ShowNewPlayerCanTx();
  engine::Node* d = shown("NewPlayerCanTx");
  ASSERT_NE(d, nullptr);
  // 3000 units are 0.3 yuan. The dialog shows the balance without a trailing zero, not the tier's
  // text 0.30.
  EXPECT_EQ(text(d, "Bg/NewPlayerTx/NumParent/Num"), "0.3");
  click(d, "TextBtn");
  EXPECT_EQ(count("fst_play4_click"), 1);
  EXPECT_TRUE(dialogs().empty());
}

// A tier the player can take shows its state on a red button; a tier that
// takes no tap (not reached, or taken) shows its state as a plain label on
// the row: no button under it, in a colour that reads on the row.
void expectTierLook(engine::Node* d, const std::string& tier, bool pressable) {
  SCOPED_TRACE("tier " + tier);
  const std::string c = "Bg/EveryDayTx/Content/" + tier;
  EXPECT_EQ(d->find(c + "Btn")->activeInHierarchy(), pressable);
  auto* state = d->find(c + "state")->getComponent<engine::ui::Text>();
  ASSERT_NE(state, nullptr);
  // The comparison works both ways: a pressable tier must be white, and one that takes no tap must
  // be any other colour.
  EXPECT_EQ(state->color == engine::Color::white(), pressable) << "white on the button, dark on the row";
}

TEST_F(PopUpPanelTest, DailyDialogAt150LevelsAndItsCloseRunsOncePerClose) {
  // 150 lies between the two tiers, so one dialog shows a reached and an unreached row together.
  UserData::EveryDayTXTaskNum = 150;
  panel->ShowEveryDayTX2();
  engine::Node* d = shown("EveryDayTX");
  ASSERT_NE(d, nullptr);
  const std::string c = "Bg/EveryDayTx/Content/";
  EXPECT_EQ(text(d, (c + "100").c_str()), "<color=#f1291d>150</color>/100");
  EXPECT_EQ(text(d, (c + "100state").c_str()), "已完成");
  EXPECT_TRUE(interactable(d, (c + "100Btn").c_str()));
  EXPECT_EQ(text(d, (c + "200state").c_str()), "未完成");
  EXPECT_FALSE(interactable(d, (c + "200Btn").c_str()));
  expectTierLook(d, "100", true);
  expectTierLook(d, "200", false);
  // The one instance is closed and shown again three times, so handlers piling up on its close
  // button from one showing to the next would have a chance to show.
  for (int i = 0; i < 3; ++i) {
    click(d, "CloseBtn");
    EXPECT_TRUE(dialogs().empty());
    frame();
    panel->ShowEveryDayTX2();
    ASSERT_EQ(shown("EveryDayTX"), d);
  }
  click(d, "CloseBtn");
  frame();
  // The claimed mark is stored under the dialog's key followed by the tier, and it outweighs the
  // 150 levels that are still reached.
  DataPrefabs::SetBool("EveryDayTX100", true);
  panel->ShowEveryDayTX2();
  d = shown("EveryDayTX");
  EXPECT_EQ(text(d, (c + "100state").c_str()), "已领取");
  EXPECT_FALSE(interactable(d, (c + "100Btn").c_str()));
  expectTierLook(d, "100", false);
  // Reopened once 200 is reached: the same instance shows 200's button again.
  click(d, "CloseBtn");
  frame();
  UserData::EveryDayTXTaskNum = 200;
  panel->ShowEveryDayTX2();
  ASSERT_EQ(shown("EveryDayTX"), d);
  EXPECT_EQ(text(d, (c + "200state").c_str()), "已完成");
  EXPECT_TRUE(interactable(d, (c + "200Btn").c_str()));
  expectTierLook(d, "100", false);
  expectTierLook(d, "200", true);
}

TEST_F(PopUpPanelTest, BackFlowClaimPaysShowsTheConfirmationAndResets) {
  loginAndConfigure();
  UserData::BackFlowVideoTimes = 20;
  UserData::BackFlowVideoHbNum = 1.5f;
  panel->ShowVideoReward(3, 1.5f);
  engine::Node* claim = shown("VideoReward");
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(text(claim, "Bg/NumParent/Num"), "+1.5");
  EXPECT_FALSE(claim->find("CloseBtn")->activeSelf());
  click(claim, "ReceiveBtn");
  // 1.5 yuan at 10000 units to the yuan.
  EXPECT_EQ(UserData::redTicket, 15000);
  EXPECT_EQ(UserData::BackFlowVideoTimes, 0);
  EXPECT_FLOAT_EQ(UserData::BackFlowVideoHbNum, 0.0f);
  advance(0.2);  // the claim's own close is parked; the confirmation stays
  const auto open = dialogs();
  // Claim and confirmation share one key. Exactly one open after 0.2 s means that the claim has
  // gone and that its late close did not take the confirmation with it.
  ASSERT_EQ(std::count(open.begin(), open.end(), "VideoReward"), 1);
  engine::Node* confirm = shown("VideoReward");
  EXPECT_EQ(text(confirm, "Bg/ViodeReward/Text"), "获得现金奖励<color=#f1291d><size=54>1.5</size></color>元\n今天继续努力哦！");
  // The close button tells the two apart: the claim hides it and the confirmation shows it.
  EXPECT_TRUE(confirm->find("CloseBtn")->activeSelf());
  // Giving up another day keeps the values.
  click(confirm, "CloseBtn");
  UserData::BackFlowVideoTimes = 18;
  panel->ShowVideoReward(3, 0.8f);
  click(shown("VideoReward"), "GiveUpBtn");
  EXPECT_EQ(UserData::BackFlowVideoTimes, 18);
  EXPECT_EQ(shown("VideoReward"), nullptr);
}

TEST_F(PopUpPanelTest, NewPlayerHintCountsWhatIsLeft) {
  struct Case {
    std::vector<requires_> reqs;
    bool shownHint;
    std::string msg, unit;
  } cases[] = {
      {{req("pass", 10, 4)}, true, "过<color=#f1291d>6</color>关即可提现", "关"},
      {{req("video", 3, 1)}, true, "看<size>2</size>视频即可提现", "视频"},
      {{req("pass", 3, 3)}, false, "", ""},
      {{req("sign", 1, 0)}, false, "", ""},
      {{}, false, "", ""},
  };
  for (const auto& c : cases) {
    UserData::TXConfigsInfos.conditionList = {tier("0.30", 1, c.reqs)};
    panel->ShowNewPalyerWXTS();
    engine::Node* d = shown("NewPalyerWXTS");
    // No hint appears when the requirement is met, when its type is neither pass nor video, or
    // when the tier has none. For 10 levels needed and 4 passed the hint says 6.
    ASSERT_EQ(d != nullptr, c.shownHint) << c.msg;
    if (!d) continue;
    EXPECT_EQ(text(d, "Bg/NewPlayerWXTS/MSG"), c.msg);
    EXPECT_EQ(text(d, "Bg/NewPlayerWXTS/NumParent/2"), c.unit);
    click(d, "TextBtn");
    frame();
  }
  // The event is counted for all five cases, although only two of them open a hint.
  EXPECT_EQ(count("fst_play1_show"), 5);
}

TEST_F(PopUpPanelTest, ExitIsNotStackedAndLeavesOutTheAmountWithoutATierAbove) {
  UserData::TXConfigsInfos.conditionList = {tier("0.30", 1)};
  UserData::redTicket = 2500;
  panel->ShowExit();
  // The second call finds the dialog open and must not put another on top of it.
  panel->ShowExit();
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"Exit"}));
  engine::Node* d = shown("Exit");
  // 2500 units are 0.25 yuan, which leaves 0.05 to the tier of 0.30.
  EXPECT_EQ(text(d, "Bg/Exit/Text"), "还差0.05元\n可提现<color=#f1291d>0.3</color>元");
  click(d, "TextBtn");
  frame();
  UserData::TXConfigsInfos.conditionList = {tier("300", 1)};
  UserData::redTicket = 2998700;  // 299.87: the difference in whole fen, without float noise
  panel->ShowExit();
  d = shown("Exit");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(text(d, "Bg/Exit/Text"), "还差0.13元\n可提现<color=#f1291d>300</color>元");
  click(d, "TextBtn");
  frame();
  UserData::TXConfigsInfos.conditionList = {tier("0.30", 1)};
  UserData::redTicket = 40000;  // 4 yuan: above every tier
  // Empties the local tiers as well, so that no amount above 4 yuan is left to name and the plain
  // question takes the place of the text.
  UserData::TXConfigsInfos.LocalAmountLists.clear();
  panel->ShowExit();
  d = shown("Exit");
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->find("Bg/Exit/Text")->activeSelf());
  EXPECT_TRUE(d->find("Bg/Exit/Ask")->activeSelf());
}

TEST_F(PopUpPanelTest, SpecialLevelNoticeClosesItselfAfterItsTime) {
  panel->ShowSpeicalLevelVideoWXTS(3);
  engine::Node* d = shown("VideoWXTS");
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->find("Bg/VideoWXTS/NumParent/Num")->activeSelf());
  advance(2.9);
  EXPECT_NE(shown("VideoWXTS"), nullptr);
  advance(0.2);
  EXPECT_EQ(shown("VideoWXTS"), nullptr);
  // A notice shown again later keeps its own time.
  panel->ShowSpeicalLevelVideoWXTS(3);
  advance(2);
  panel->Close(shown("VideoWXTS"));
  advance(0.1);
  panel->ShowSpeicalLevelVideoWXTS(3);
  // Counted from the first showing, 2 + 0.1 + 1.5 = 3.6 s have passed, but only 1.5 s from the
  // second. A timer left over from the first would have closed the notice by now.
  advance(1.5);  // the first showing's time is up, this one's is not
  EXPECT_NE(shown("VideoWXTS"), nullptr);
}

TEST_F(PopUpPanelTest, NoNetworkRetriesOneSecondAfterItsButton) {
  int retries = 0;
  panel->ShowNotNet([&] { ++retries; });
  click(shown("NotNetObj"), "TextBtn");
  // The dialog closes with the click, while the retry follows a second later: not yet at 0.9 s,
  // done at 1.1 s.
  EXPECT_TRUE(dialogs().empty());
  advance(0.9);
  EXPECT_EQ(retries, 0);
  advance(0.2);
  EXPECT_EQ(retries, 1);
}

TEST_F(PopUpPanelTest, BannerOutsideTheSpecialLevelStopsItsCycle) {
  engine::Node* banner = engine::Node::create("SpecialBanner");
  banner->setActive(false);
  panel->SpecialBanner = banner;
  // Puts a task under the banner's key, as if a cycle were running, so that its removal can be
  // seen below.
  Timer::StartSchedule(panel, 6, [] {}, PopUpPanel::kBannerTaskKey, true);
  UserData::CurGamePassLevelTimes = 1;
  panel->ShowSpeicalBanner();
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_EQ(Timer::CanStopTaskDic().count(PopUpPanel::kBannerTaskKey), 0u);
  // Three plain receives make the next level the special one, so the same call now shows the
  // banner.
  UserData::CurGamePassLevelTimes = 3;
  panel->ShowSpeicalBanner();
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_FLOAT_EQ(banner->position().x, 80);
  advance(3);
  EXPECT_NEAR(banner->position().x, 0, 1.5);
  // 6.1 s after the showing, the banner has finished its pass and hidden itself.
  advance(3.1);
  EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
