// The game controller against the desktop SDK's cash server: the first won
// level's new-player reward (and its upload retry), later levels, crediting
// with the back-flow reserve, the withdrawal hints, the configuration and
// user-info retries, tips and the tall-screen rule.
#include <gtest/gtest.h>

#include "engine/res/Resources.h"

#include "../cash/CashFixture.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameRandom.h"
#include "game/core/MoneyLedger.h"
#include "engine/codec/FloatText.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/LevelManager.h"
#include "game/screens/HbPanel.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/PopUpPanel.h"
#include "engine/ui/Inspect.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"
#include "game/sdk/MdRecorder.h"
#include "game/startup/GameContral.h"
#include "support/LogCapture.h"

namespace {

using testsupport::LogCapture;

class GameContralTest : public CashFixture {
 protected:
  std::string tiers() const override {
    return R"({"conditionList": [
      {"id": 1, "amount": "0.30", "total_num": 1, "mark": "新人专享",
       "requires": [{"type": "pass", "need": 3, "txt": "通关3关", "name": "闯关"},
                    {"type": "video", "need": 2, "txt": "看2个视频", "name": "视频"}]},
      {"id": 2, "amount": "100.00", "total_num": 1,
       "requires": [{"type": "pass", "need": 200, "txt": "通关200关", "name": "闯关"}]}]})";
  }
  void SetUp() override {
    CashFixture::SetUp();
    makeScreen();
  }
  // The controller and the screen parts it pays through (again after a restart).
  void makeScreen() {
    contral = GameContral::This();
    UiManager* ui = UiManager::This();
    engine::Node* panel = engine::Node::create("HbPanel");
    panel->setActive(false);
    ui->hbPanel = panel->addComponent<HbPanel>();
    // A top bar with just its goal bubble, whose text the hints set.
    TopUi* top = engine::Node::create("TopUi")->addComponent<TopUi>();
    top->TxNumTips = engine::Node::create("TxNumTips", top->node());
    goal = engine::Node::create("Text", top->TxNumTips)->addComponent<engine::ui::Text>();
    ui->topUi = top;
    engine::Node::create("Game")->addComponent<Game>();
  }
  GameContral* contral = nullptr;
  engine::ui::Text* goal = nullptr;
  bool packetOpen() const {
    HbPanel* hb = UiManager::This()->hbPanel;
    return hb && hb->node()->activeSelf() && hb->isPassLevel();
  }

  static amountList tier(const char* amount, int totalNum, std::vector<requires_> reqs = {}) {
    amountList t;
    t.amount = amount;
    t.total_num = totalNum;
    t.Requires = std::move(reqs);
    return t;
  }
  static requires_ req(const char* type, int need, int real) {
    requires_ r;
    r.type = type;
    r.need = need;
    r.real = real;
    return r;
  }
};

TEST_F(GameContralTest, FirstWonLevelPaysTheNewPlayerRewardWithOneDialogPerRequirement) {
  loginAndConfigure();
  LogCapture log;
  contral->PassLevel();
  // Marked with the reward, in its commit: a run killed while the upload
  // is under way pays it at the next start.
  EXPECT_EQ(UserData::IsNewPlayer, 0);
  EXPECT_EQ(UserData::redTicket, 0);
  settle();
  EXPECT_EQ(UserData::IsNewPlayer, 1);
  EXPECT_EQ(UserData::redTicket, 388000);
  EXPECT_EQ(UserData::CurGamePassLevelTimes, 1);
  EXPECT_TRUE(log.has("已上传任务pass"));
  EXPECT_EQ(log.count("PopUpPanel.ShowReward"), 2);
  // Two reward dialogs stand on the pop-up layer, one per requirement.
  std::vector<std::string> downs;
  for (const auto& d : PopUpPanel::This()->node()->children())
    if (d->activeSelf() && d->name() == PopUpPanel::kReward) {
      EXPECT_EQ(engine::ui::textOf(*d->find("Bg/RewardTips/NumParent/Num")), "38.8");
      downs.push_back(*engine::ui::textOf(*d->find("Bg/RewardTips/Down")));
    }
  EXPECT_EQ(downs, (std::vector<std::string>{"距离下次提现机会还差2关", ""}));
  EXPECT_FALSE(packetOpen());
  EXPECT_EQ(UserData::LevelNum, 1);  // settled
  // The game screen's start credits nothing and writes no row.
  auto rows = MoneyLedger::Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, LedgerKind::NewPlayer);
  EXPECT_EQ(rows[0].tickets, 388000);
  EXPECT_EQ(rows[0].level, 0);

  // The second won level opens the level red packet (once the player has
  // taken the reward dialogs, which cover the board meanwhile).
  for (const auto& d : PopUpPanel::This()->node()->children())
    if (d->activeSelf() && d->name() == PopUpPanel::kReward) d->find("TextBtn")->getComponent<engine::ui::Button>()->click();
  log.clear();
  contral->PassLevel();
  settle();
  EXPECT_TRUE(packetOpen());
  EXPECT_EQ(UserData::redTicket, 388000);
  EXPECT_EQ(UserData::LevelNum, 1);
}

TEST_F(GameContralTest, AFailedFirstPassUploadIsRepeatedEveryFiveSecondsUntilItIsPaid) {
  loginAndConfigure();
  sdk().failNextCashCalls("record_require", 2);
  LogCapture log;
  contral->PassLevel();
  settle();
  EXPECT_EQ(log.count("服务器出错pass"), 1);
  EXPECT_EQ(UserData::redTicket, 0);
  EXPECT_EQ(UserData::LevelNum, 0);  // still won, not settled
  advance(4);
  EXPECT_EQ(log.count("服务器出错pass"), 1);  // nothing before the 5 s
  advance(1.5);
  EXPECT_EQ(log.count("服务器出错pass"), 2);
  advance(5.5);
  EXPECT_EQ(UserData::redTicket, 388000);
  EXPECT_EQ(UserData::LevelNum, 1);
  advance(10);
  EXPECT_EQ(UserData::redTicket, 388000);  // paid once
  EXPECT_EQ(log.count("已上传任务pass"), 1);
}

TEST_F(GameContralTest, WithoutATierLeftTheFirstLevelOpensTheLevelPacket) {
  loginAndConfigure();
  contral->TxConfigsKnown = true;
  UserData::TXConfigsInfos.conditionList = {tier("0.30", 0)};
  contral->PassLevel();
  EXPECT_EQ(UserData::IsNewPlayer, 1);
  EXPECT_TRUE(packetOpen());
}

TEST_F(GameContralTest, TheFirstLevelWaitsForTheConfigurationBeforeDecidingItsReward) {
  LogCapture log;
  bool in = false;
  NetServe::This()->Login([&](bool ok) { in = ok; });
  settle();
  ASSERT_TRUE(in);
  sdk().failNextCashCalls("get_withdraw_config", 2);
  contral->PassLevel();  // no configuration yet
  settle();
  EXPECT_EQ(UserData::IsNewPlayer, 0);
  EXPECT_FALSE(packetOpen());
  EXPECT_GE(log.count(std::string("ShowTips: ") + GameContral::kTipWaitingForConfig), 1);
  advance(12);  // the configuration's retries, then the first level's reward
  EXPECT_EQ(UserData::IsNewPlayer, 1);
  EXPECT_EQ(UserData::redTicket, 388000);
  EXPECT_FALSE(packetOpen());
}

TEST_F(GameContralTest, TheNewPlayerRewardStaysOwedAcrossARestartAndIsPaidOnce) {
  loginAndConfigure();
  sdk().failNextCashCalls("record_require", 1000);
  contral->PassLevel();
  advance(12);
  EXPECT_EQ(UserData::IsNewPlayer, 0);
  EXPECT_EQ(UserData::redTicket, 0);
  EXPECT_EQ(UserData::LevelNum, 0);

  restartRun();  // the level is played again after the restart
  sdk().failNextCashCalls("record_require", 0);
  makeScreen();
  bool in = false;
  NetServe::This()->GetUserInfo([&](bool ok) { in = ok; });
  settle();
  ASSERT_TRUE(in);
  contral->SendGetTixianConfigToServer();
  settle();
  contral->PassLevel();
  advance(12);
  EXPECT_EQ(UserData::IsNewPlayer, 1);
  EXPECT_EQ(UserData::redTicket, 388000);
  EXPECT_EQ(UserData::LevelNum, 1);
  int newPlayerRows = 0;
  for (const LedgerRow& r : MoneyLedger::Rows()) newPlayerRows += r.kind == LedgerKind::NewPlayer;
  EXPECT_EQ(newPlayerRows, 1);
}

TEST_F(GameContralTest, CreditsSetAsideABackFlowShareAboveFifteenVideos) {
  UserData::BackFlowVideoTimes = 16;
  contral->AddMoney(2.5f, LedgerKind::LevelPacket);
  EXPECT_FLOAT_EQ(UserData::BackFlowVideoHbNum, 0.5f);
  EXPECT_EQ(UserData::redTicket, 25000);

  UserData::BackFlowVideoTimes = 15;
  contral->AddMoney(2.5f);
  EXPECT_FLOAT_EQ(UserData::BackFlowVideoHbNum, 0.5f);
  EXPECT_EQ(UserData::redTicket, 50000);

  UserData::BackFlowVideoTimes = 20;
  contral->AddMoney(-0.3f, LedgerKind::Withdrawal);
  EXPECT_EQ(UserData::redTicket, 47000);
  EXPECT_FLOAT_EQ(UserData::BackFlowVideoHbNum, 0.5f);
}

namespace {
// The fen of an amount text as the player reads it ("12.3" is 1230).
long long fenRead(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string digits = negative ? text.substr(1) : text;
  const auto dot = digits.find('.');
  std::string cents = dot == std::string::npos ? "" : digits.substr(dot + 1);
  EXPECT_LE(cents.size(), 2u) << "an amount shown with more than two decimals: " << text;
  cents.resize(2, '0');
  const long long fen = std::stoll(digits.substr(0, dot)) * 100 + std::stoll(cents);
  return negative ? -fen : fen;
}
}  // namespace

// After any sequence of credits the balance shown is the sum of the amounts
// shown, to the fen; the back-flow reserve fed by them stays a two-decimal
// amount too (float sums of its shares drifted to amounts such as 5.400001).
TEST_F(GameContralTest, TheBalanceShownIsTheSumOfTheAmountsShown) {
  GameRandom::Seed(5);
  UserData::BackFlowVideoTimes = 16;
  long long shownSum = 0;
  for (int i = 0; i < 400; ++i) {
    const float base = UserData::PassLevelHbNum();
    const float amounts[] = {base, HbPanel::PlainTotal(base, 10 * (1 + i % 7)),
                             HbPanel::SpecialTotal(UserData::PassLevelMoreHbNum(base), 30), UserData::timeHbNum(),
                             UserData::TaskMoreHbNum(), UserData::GetTurnTableReward()};
    const float amount = amounts[i % 6];
    shownSum += fenRead(engine::floatText(amount));
    contral->AddMoney(amount, LedgerKind::LevelPacket);
    if (i % 50 == 49) {  // now and then a withdrawal of a tier amount
      shownSum -= 30;
      contral->AddMoney(-0.3f, LedgerKind::Withdrawal);
    }
    ASSERT_EQ(fenRead(engine::floatText(UserData::userInfo.Money())), shownSum) << "after credit " << i;
    ASSERT_EQ(UserData::redTicket % 100, 0);
    fenRead(engine::floatText(UserData::BackFlowVideoHbNum));
  }
}

TEST_F(GameContralTest, TheWithdrawalHintFollowsServerTiersThenLocalTiers) {
  auto& c = UserData::TXConfigsInfos;
  c.conditionList = {tier("0.3", 0), tier("10", 2, {req("pass", 20, 5)})};
  UserData::redTicket = 150000;
  GameContral::TxTier t = contral->GetFirestNeedTX();
  EXPECT_TRUE(t.reached);
  EXPECT_FALSE(t.ready);
  EXPECT_FLOAT_EQ(t.amount, 10);
  EXPECT_EQ(t.missing, 15);
  EXPECT_EQ(t.missingType, "pass");

  LogCapture log;
  contral->AddMoney(0);
  EXPECT_EQ(goal->text(), "再过15关\n即可提现10元");

  UserData::redTicket = 50000;
  t = contral->GetFirestNeedTX();
  EXPECT_FALSE(t.reached);
  EXPECT_FLOAT_EQ(t.amount, 10);
  log.clear();
  contral->AddMoney(0);
  EXPECT_EQ(goal->text(), "再赚5元\n可提现10元");

  // Met requirements: the tier is ready.
  c.conditionList[1].Requires[0].real = 20;
  UserData::redTicket = 150000;
  log.clear();
  contral->AddMoney(0);
  EXPECT_EQ(goal->text(), "可提现10元");

  // No server tier left: the local tiers, then 300.
  c.conditionList = {tier("0.3", 0)};
  LocalAmountList l50, l100;
  l50.amount = "50";
  l100.amount = "100";
  c.LocalAmountLists = {l50, l100};
  UserData::redTicket = 600000;
  log.clear();
  contral->AddMoney(0);
  EXPECT_TRUE(log.has("本地提现"));
  EXPECT_EQ(goal->text(), "再赚40元\n可提现100元");
  UserData::redTicket = 2000000;
  t = contral->GetFirestNeedTX();
  EXPECT_FALSE(t.reached);
  EXPECT_FALSE(t.ready);
  EXPECT_FLOAT_EQ(t.amount, 100);
  c.LocalAmountLists.clear();
  EXPECT_FLOAT_EQ(contral->GetFirestNeedTX().amount, 300);
}

TEST_F(GameContralTest, ReachingTheFirstTierOffersTheNewPlayerWithdrawalAndTheOpenPageIsRefreshed) {
  engine::Node* pageNode = engine::Node::create("MyInfoPanel");
  pageNode->setActive(false);
  auto* page = pageNode->addComponent<MyInfoPanel>();
  page->HbNum = pageNode->addComponent<engine::ui::Text>();
  page->TXToggleParent = engine::Node::create("Tiers", pageNode);
  page->ToggleObj = engine::Resources::loadTemplate("Prefabs/TxToggle");
  UiManager::This()->myInfoPanel = page;
  UserData::TXConfigsInfos.conditionList = {tier("0.30", 1, {req("pass", 3, 3)})};
  pageNode->setActive(true);
  UserData::TXConfigsInfos.conditionList.push_back(tier("1.00", 1, {}));
  LogCapture log;
  contral->AddMoney(0.2f);
  EXPECT_FALSE(log.has("PopUpPanel.ShowNewPlayerCanTx"));
  EXPECT_EQ(page->HbNum->text(), "0.2");
  EXPECT_EQ(page->ReallyTxToggles.size(), 2u);  // the shown page was refreshed
  contral->AddMoney(0.1f);
  EXPECT_TRUE(log.has("PopUpPanel.ShowNewPlayerCanTx"));
  EXPECT_EQ(page->HbNum->text(), "0.3");
  // A hidden page keeps its text up to date but is not refreshed.
  pageNode->setActive(false);
  UserData::TXConfigsInfos.conditionList.push_back(tier("5.00", 1, {}));
  contral->AddMoney(1);
  EXPECT_EQ(page->HbNum->text(), "1.3");
  EXPECT_EQ(page->ReallyTxToggles.size(), 2u);
}

TEST_F(GameContralTest, AFailedConfigurationReplyLetsLoadingGoOnAndRepeatsAfterFiveSeconds) {
  bool in = false;
  NetServe::This()->Login([&](bool ok) { in = ok; });
  settle();
  ASSERT_TRUE(in);
  sdk().failNextCashCalls("get_withdraw_config", 1);
  int ran = 0;
  contral->SendGetTixianConfigToServer([&] { ++ran; });
  EXPECT_FALSE(contral->IsLoadTxConfigs);
  settle();
  EXPECT_TRUE(contral->IsLoadTxConfigs);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(UserData::TXConfigsInfos.conditionList.empty());
  advance(4.8);  // 5 s after the reply: the repeat has started
  EXPECT_FALSE(contral->IsLoadTxConfigs);
  settle();
  EXPECT_TRUE(contral->IsLoadTxConfigs);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(UserData::TXConfigsInfos.conditionList.size(), 2u);
  EXPECT_TRUE(UserData::reallyTx_pass);
  EXPECT_TRUE(UserData::reallyTx_video);
}

TEST_F(GameContralTest, LoginAndTheUserInfoCheckWithItsOneSecondRetry) {
  sdk().failNextCashCalls("guest_login", 1);
  LogCapture log;
  contral->Login();
  settle();
  EXPECT_FALSE(contral->IsLoginFinish);
  EXPECT_TRUE(log.has("ShowTips: 登陆失败"));
  contral->Login();
  settle();
  EXPECT_TRUE(contral->IsLoginFinish);
  std::vector<std::string> ids;
  for (auto& e : MdRecorder::events())
    if (e.eventId.rfind("pzl_wx_login", 0) == 0) ids.push_back(e.eventId);
  EXPECT_EQ(ids, (std::vector<std::string>{"pzl_wx_login", "pzl_wx_login_fail", "pzl_wx_login", "pzl_wx_login_success"}));

  contral->IsLoginFinish = false;
  sdk().failNextCashCalls("get_user", 2);
  log.clear();
  contral->checkGetUserInfo();
  settle(0.3);
  EXPECT_FALSE(contral->IsLoginFinish);
  advance(1.3);  // the first repeat, refused again
  EXPECT_FALSE(contral->IsLoginFinish);
  advance(1.4);
  EXPECT_TRUE(contral->IsLoginFinish);
  EXPECT_EQ(log.count("######## checkGetUserInfo"), 3);
}

TEST_F(GameContralTest, ANewTipReplacesTheOldOneAndShowsForFullThreeSeconds) {
  auto text = [&] { return contral->TipInfos->getComponent<engine::ui::Text>()->text(); };
  contral->ShowTips("第一条");
  ASSERT_TRUE(contral->Tips);
  EXPECT_TRUE(contral->Tips->activeInHierarchy());
  advance(2);
  contral->ShowTips("第二条");
  EXPECT_EQ(text(), "第二条");
  advance(2.5);  // past the first tip's 3 s
  EXPECT_TRUE(contral->Tips->activeInHierarchy());
  advance(0.7);
  EXPECT_FALSE(contral->Tips->activeInHierarchy());

  // The tip box lives on across a scene change.
  ASSERT_TRUE(loadScene(1));
  ASSERT_EQ(GameContral::This(), contral);
  contral->ShowTips("第三条");
  EXPECT_TRUE(find("TipsCanvas/Tips")->activeInHierarchy());
  EXPECT_EQ(text(), "第三条");
}

TEST_F(GameContralTest, TallScreensShiftPanelsDown) {
  EXPECT_TRUE(GameContral::IsTallScreen(1080, 2340));
  EXPECT_FALSE(GameContral::IsTallScreen(1080, 2100));
  EXPECT_FALSE(GameContral::IsTallScreen(0, 2340));
  engine::Node* panel = engine::Node::create("Panel");
  panel->localPosition.y = 100;
  contral->isFitScreen = false;
  contral->FitScreen(panel);
  EXPECT_FLOAT_EQ(panel->localPosition.y, 100);
  contral->isFitScreen = true;
  contral->FitScreen(panel);
  EXPECT_FLOAT_EQ(panel->localPosition.y, 20);
}

TEST_F(GameContralTest, TheTaskStatesAreSavedWhenTheControllerIsDisabled) {
  prefs().deleteKey("TaskDatas");
  contral->node()->setActive(false);
  EXPECT_TRUE(prefs().hasKey("TaskDatas"));
}

}  // namespace
