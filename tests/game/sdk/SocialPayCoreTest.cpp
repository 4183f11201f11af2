/*
 * Drives the social, core and pay managers against the desktop SDK that the fixture installs
 * afresh for each test. Requests go out through a manager and are recorded by the SDK; answers
 * come back as '#'-separated text, either after simulated time has passed or because the test
 * calls the receiving method itself. Callbacks sit in slots on the shared managers, so a test
 * registers its own before the answer it wants to see.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/sdk/core/CoreManager.h"
#include "game/sdk/pay/ExitPanel.h"
#include "game/sdk/pay/PayManager.h"
#include "game/sdk/social/SocialAndroid.h"
#include "game/sdk/social/SocialManager.h"
#include "LogLines.h"
#include "SdkFixture.h"

using namespace Zt;

namespace {
class Services : public SdkFixture {};
}  // namespace

TEST_F(Services, UserInfoAnswersTheDesktopWeChatUserWithoutLoggingItsToken) {
  // Capturing has to begin before the request, or a token logged on the way out would be missed.
  LogLines log;
  std::vector<SocialUserInfo> users;
  SocialManager::Instance()->GetUserInfo(1, [&](bool ok, const SocialUserInfo& u) {
    EXPECT_TRUE(ok);
    users.push_back(u);
  });
  EXPECT_EQ(sdk->calls().back().args, (engine::native::Args{1}));
  engine::Engine::advance(0.5);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].GetOpenId(), config.wxOpenId);
  EXPECT_EQ(users[0].GetNickName(), config.wxNickName);
  EXPECT_EQ(users[0].GetAccessToken(), config.wxAccessToken);
  EXPECT_FALSE(log.contains(config.wxAccessToken));
}

TEST_F(Services, ASecondUserInfoRequestReplacesTheFirstAndBadJsonKeepsItWaiting) {
  auto* social = SocialManager::Instance();
  std::vector<std::string> seen;
  social->GetUserInfoCallBack("{}#true");  // nothing pending: ignored
  social->GetUserInfo(1, [&](bool, const SocialUserInfo&) { seen.push_back("first"); });
  social->GetUserInfo(1, [&](bool ok, const SocialUserInfo& u) {
    seen.push_back(std::string("second:") + (ok ? "ok:" : "no:") + u.GetOpenId());
  });
  // Text that does not parse leaves the slot filled. The next answer has a valid record and the
  // flag "false": it still reaches the callback, with ok false, and empties the slot.
  social->GetUserInfoCallBack("not json#true");
  EXPECT_TRUE(seen.empty());
  social->GetUserInfoCallBack(R"({"openid":"o"}#false)");
  social->GetUserInfoCallBack(R"({"openid":"o"}#true)");  // cleared after use
  EXPECT_EQ(seen, std::vector<std::string>{"second:no:o"});
}

TEST_F(Services, TheDesktopSocialVariantAnswersAFixedTestUserAtOnce) {
  SocialPc pc;
  std::string openId, token;
  SocialManager::Instance()->getUserInfoCallFun = [&](bool ok, const SocialUserInfo& u) {
    EXPECT_TRUE(ok);
    openId = u.GetOpenId();
    token = u.GetAccessToken();
  };
  // No frame or time step follows, so the callback has to run inside this call.
  pc.GetUserInfo(1);
  EXPECT_EQ(openId.size(), 28u);
  EXPECT_EQ(token.size(), 10u);
}

TEST_F(Services, DeviceValuesAndSwitchesComeFromTheSdkAndChangeAtRunTime) {
  auto* core = CoreManager::Instance();
  EXPECT_EQ(core->GetPrjid(), config.prjid);
  EXPECT_EQ(core->GetAppid(), config.appid);
  EXPECT_EQ(core->GetLsn(), config.lsn);
  EXPECT_EQ(core->GetImei(), config.imei);
  EXPECT_EQ(core->GetNetState(), 1);
  EXPECT_EQ(core->GetRedPacketSwitch(), "1");
  // The same getters are read again afterwards, so a value kept from the first read would fail
  // here.
  ASSERT_TRUE(sdk->applySwitches(R"({"network":false,"redpacket":"0"})"));
  EXPECT_EQ(core->GetNetState(), 0);
  EXPECT_EQ(core->GetRedPacketSwitch(), "0");
  EXPECT_EQ(core->GetCustomSwitch("other"), "");
  core->OpenDialogWeb("https://example.com/tx", "提现说明");
  core->OpenPrivacyPolicy();
  EXPECT_EQ(sdk->openedPages(), (std::vector<std::string>{"https://example.com/tx", config.privacyPolicyUrl}));
}

TEST_F(Services, TheExitPanelIsShownWhereverItIsAndTheDesktopHasNoSdkDialog) {
  auto* pay = PayManager::Instance();
  EXPECT_FALSE(pay->IsSupportExit());
  pay->ShowExitPanel();  // none anywhere: nothing happens

  engine::Node* canvas = engine::Node::create("Canvas");
  canvas->addComponent<engine::ui::Canvas>();
  engine::Node* layer = engine::Node::create("PopLayer", canvas);
  engine::Node* panel = engine::Node::create("ExitPanel", layer);
  panel->addComponent<ExitPanel>();
  // Panel and Canvas are both switched off, so a search limited to active nodes would miss the
  // panel.
  panel->setActive(false);
  canvas->setActive(false);
  Zt::SdkMessages::Post("PayManager", "ShowExitPanel", "");
  engine::Engine::frame();
  // activeSelf is the panel's own flag, so the check does not depend on the Canvas above it.
  EXPECT_TRUE(panel->activeSelf());
  panel->getComponent<ExitPanel>()->CancleClick();
  EXPECT_FALSE(panel->activeSelf());
  panel->getComponent<ExitPanel>()->SureClick();
  EXPECT_TRUE(engine::Engine::quitRequested());
}

TEST_F(Services, PaymentChecksReachThePendingCallback) {
  auto* pay = PayManager::Instance();
  std::vector<std::string> seen;
  pay->SetPayCheckCallback([&](const std::string& text, int n) { seen.push_back(text + "/" + std::to_string(n)); });
  // The number stands before the '#' and the text after it, but the callback takes the text first,
  // giving "order-9/2". The other two messages are refused, one because "x" is not a number, one
  // because it has no '#'.
  pay->PayCheckCallBack("2#order-9");
  pay->PayCheckCallBack("x#order");
  pay->PayCheckCallBack("2");
  EXPECT_EQ(seen, std::vector<std::string>{"order-9/2"});
}
