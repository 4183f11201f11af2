// The loading screen end to end with the desktop SDK: a first start (fresh
// login), a start with a stored account, a start without network and its
// retry, the red-packet switch off and then on.
#include <gtest/gtest.h>

#include "../screens/ScreenFixture.h"
#include "engine/ui/Button.h"
#include "game/puzzle/Game.h"
#include "game/startup/GameContral.h"
#include "game/startup/LoadManager.h"
#include "game/sdk/netcash/NetCashManager.h"
#include "sandbox/desktop/DesktopSdkConfig.h"
#include "engine/core/World.h"
#include "game/core/MusicManager.h"
#include "game/core/ResourcesLoad.h"

namespace {

class LoadManagerTest : public ScreenFixture {
 protected:
  // Loads the loading screen and records each progress value it shows.
  void open() {
    ASSERT_TRUE(loadScene(0));
    load = LoadManager::Registered();
    ASSERT_NE(load, nullptr);
  }
  bool inGame() { return engine::SceneManager::activeScene() == 1 && !LoadManager::Registered(); }
  // Frames until the game scene is there, noting each new progress value.
  bool runToGame(double seconds = 10) {
    return runUntil([&] {
      if (LoadManager* l = LoadManager::Registered())
        if (progress.empty() || progress.back() != l->progress()) progress.push_back(l->progress());
      return inGame();
    }, seconds);
  }
  LoadManager* load = nullptr;
  std::vector<int> progress;
};

TEST_F(LoadManagerTest, FirstStartLogsInFetchesTheConfigurationAndOpensTheGame) {
  open();
  ASSERT_TRUE(runToGame());
  EXPECT_EQ(progress, (std::vector<int>{0, 50, 90}));
  EXPECT_EQ(count("pzl_wx_enter"), 1);
  EXPECT_EQ(count("pzl_wx_login_success"), 1);
  EXPECT_EQ(count("self_loading_success"), 2);
  EXPECT_TRUE(GameContral::This()->IsLoadTxConfigs);
  EXPECT_FALSE(UserData::TXConfigsInfos.conditionList.empty());
  EXPECT_FALSE(UserData::userInfo.userid.get().empty());
  EXPECT_TRUE(NetTime::This()->IsGetInitDateTime);
  EXPECT_NE(engine::World::findObjectOfType<Game>(), nullptr);
  // The loading screen is gone; the layer, the controller and the clock live on.
  EXPECT_EQ(find("Loading"), nullptr);
  EXPECT_NE(PopUpPanel::Registered(), nullptr);
  EXPECT_FALSE(ResourcesLoad::LevelName.empty());  // the tables were loaded
  EXPECT_NE(MusicManager::Registered(), nullptr);  // and the music started
}

TEST_F(LoadManagerTest, AStoredAccountIsCheckedInsteadOfLoggingIn) {
  loginAndConfigure();  // an earlier run left its account in the store
  const std::string id = UserData::userInfo.userid;
  ASSERT_FALSE(id.empty());
  MdRecorder::clear();
  open();
  ASSERT_TRUE(runToGame());
  EXPECT_EQ(progress, (std::vector<int>{0, 50, 90}));
  EXPECT_EQ(UserData::userInfo.userid.get(), id);
  EXPECT_EQ(count("pzl_wx_enter"), 0);
  EXPECT_EQ(count("pzl_wx_login"), 0);
  EXPECT_EQ(count("self_loading_success"), 2);
}

TEST_F(LoadManagerTest, WithoutNetworkTheDialogRetriesUntilTheNetworkIsBack) {
  sdk().setNetState(0);
  open();
  frame();
  EXPECT_FALSE(load->HaveNet);
  EXPECT_EQ(dialogs(), (std::vector<std::string>{PopUpPanel::kNotNet}));
  advance(3);
  EXPECT_FALSE(inGame());
  EXPECT_EQ(load->progress(), 0);
  // Still offline: the retry opens the dialog again.
  PopUpPanel::This()->node()->find(PopUpPanel::kNotNet)->find("TextBtn")->getComponent<engine::ui::Button>()->click();
  advance(1.2);
  EXPECT_EQ(dialogs(), (std::vector<std::string>{PopUpPanel::kNotNet}));
  sdk().setNetState(1);
  PopUpPanel::This()->node()->find(PopUpPanel::kNotNet)->find("TextBtn")->getComponent<engine::ui::Button>()->click();
  ASSERT_TRUE(runToGame());
  EXPECT_EQ(count("self_instable_enter"), 2);
  EXPECT_EQ(count("self_instable_retry"), 2);
  EXPECT_EQ(count("self_instable_loading"), 1);
}

// Only 0 means no network: a platform that cannot tell answers -1 (the
// desktop variants do), and the game goes on.
TEST_F(LoadManagerTest, ANetworkStateOtherThanZeroCountsAsANetwork) {
  sdk().setNetState(-1);
  open();
  frame();
  EXPECT_TRUE(load->HaveNet);
  EXPECT_TRUE(dialogs().empty());
  ASSERT_TRUE(runToGame());
}

TEST_F(LoadManagerTest, RedPacketSwitchOffHoldsAtThirtyUntilTurnedOn) {
  sdk().setRedPacketSwitch("0");
  open();
  advance(3.5);
  EXPECT_EQ(load->progress(), 30);
  EXPECT_FALSE(inGame());
  sdk().setRedPacketSwitch("1");
  advance(1.1);  // the next one-second check finds it on
  EXPECT_NE(load->progress(), 30);
  ASSERT_TRUE(runToGame());
}

TEST_F(LoadManagerTest, AFailedLoginWaitsAtNinetyAndTheButtonTriesAgain) {
  sdk().failNextCashCalls("guest_login", 1);
  open();
  ASSERT_TRUE(runUntil([&] { return load->progress() == 90; }));
  advance(2);
  EXPECT_FALSE(inGame());
  EXPECT_EQ(load->progress(), 90);
  ASSERT_NE(load->LoginBtn, nullptr);
  EXPECT_TRUE(load->LoginBtn->node()->activeInHierarchy());
  load->LoginBtn->click();
  ASSERT_TRUE(runToGame());
  EXPECT_EQ(count("pzl_wx_login_fail"), 1);
  EXPECT_EQ(count("pzl_wx_login_success"), 1);
}

}  // namespace

namespace {

// Cash calls that never answer end with the cash calls' time-out as failed
// calls: their retries run, and loading goes on once the service is back.
class SilentCashCallTest : public LoadManagerTest {
 protected:
  // action never answers for 20 s, holding loading at heldAt; a failed
  // configuration lets the game screen open (retried behind it).
  void check(const char* action, int heldAt, bool opensWhileSilent) {
    loginAndConfigure();  // an earlier run's account
    UserData::TXConfigsInfos.conditionList.clear();
    sdk().setCashNeverAnswers(action, true);
    open();
    const double quiet = Zt::NetCashManager::kReplyTimeoutSeconds - 1;
    EXPECT_FALSE(runToGame(quiet));
    EXPECT_EQ(load->progress(), heldAt);
    EXPECT_EQ(runToGame(20 - quiet), opensWhileSilent);
    sdk().setCashNeverAnswers(action, false);
    ASSERT_TRUE(runToGame(30)) << "the game screen opens";
    ASSERT_TRUE(runUntil([] { return GameContral::This()->TxConfigsKnown; }, 30));
    EXPECT_FALSE(UserData::TXConfigsInfos.conditionList.empty());
  }
};

TEST_F(SilentCashCallTest, TheAccountCheckEndsAndIsRetriedUntilTheServiceAnswers) { check("get_user", 0, false); }

TEST_F(SilentCashCallTest, TheConfigurationEndsTheGameOpensAndItArrivesOnceTheServiceAnswers) {
  check("get_withdraw_config", 90, true);
}

TEST_F(LoadManagerTest, TheLoadingReportNamesTheDeviceModel) {
  open();
  ASSERT_TRUE(runToGame());
  int reports = 0;
  for (const auto& e : MdRecorder::events()) {
    if (e.eventId != "self_loading_success") continue;
    ++reports;
    EXPECT_EQ(e.attributes.at(1), (std::pair<std::string, std::string>{"phone", sandbox::DesktopSdkConfig{}.deviceModel}));
  }
  EXPECT_EQ(reports, 2);
}

}  // namespace
