// The game controller: start-up calls (login, account check, withdrawal
// configuration), saving and the tall-screen shift (the tips are in
// GameContralTips.cpp).
#include "game/startup/GameContral.h"

#include "engine/render/Renderer.h"
#include "game/cash/NetServe.h"
#include "game/core/Debug_ger.h"
#include "game/core/Timer.h"
#include "game/sdk/MD.h"

namespace {
// Seconds of real time between repeats.
constexpr float kUserInfoRetry = 1;
constexpr float kConfigRetry = 5;
}  // namespace

void GameContral::start() {
  int width = 0, height = 0;
  engine::Renderer::outputSize(width, height);
  isFitScreen = IsTallScreen(width, height);
}

void GameContral::onDisable() { SaveGame(); }

void GameContral::onDestroy() {
  SceneSingleton<GameContral>::onDestroy();
  // The overlay outlives a scene change, so it is destroyed here by hand; lock gives null when it
  // has gone already. Tips and TipInfos are cleared with it, as they are valid only while it
  // lives.
  if (auto overlay = tipsOverlay_.lock()) engine::Node::destroy(overlay.get());
  tipsOverlay_.reset();
  Tips = TipInfos = nullptr;
}

// The integer division makes this true only from twice the width up: 1920 by 1080 gives 1 and is
// not tall, 2400 by 1080 gives 2 and is. A zero width is ruled out before the division.
bool GameContral::IsTallScreen(int width, int height) { return width > 0 && height / width > 1; }

void GameContral::FitScreen(engine::Node* transform) {
  // The shift is relative, so a second call on the same node moves it down another 80.
  if (isFitScreen && transform) transform->localPosition.y -= kFitScreenShift;
}

// ---- start-up calls

void GameContral::Login() {
  MD::AddMd("pzl_wx_login");
  Debug_ger::Log("######## Login");
  NetServe::This()->Login([](bool ok) {
    // The controller is looked up again instead of captured, since it may be gone when the reply
    // arrives.
    GameContral* g = Registered();
    if (!g) return;
    if (ok) {
      MD::AddMd("pzl_wx_login_success");
      g->IsLoginFinish = true;
      // A failed try's "登陆失败" is untrue now: it does not follow the player
      // into the game screen, over its first dialog.
      g->HideTips();
      Debug_ger::Log("登陆成功");
    } else {
      MD::AddMd("pzl_wx_login_fail");
      g->IsLoginFinish = false;
      Debug_ger::Log("登陆失败");
      g->ShowTips("登陆失败");
    }
  });
}

void GameContral::checkGetUserInfo() {
  Debug_ger::Log("######## checkGetUserInfo");
  NetServe::This()->GetUserInfo([](bool ok) {
    GameContral* g = Registered();
    if (!g) return;
    if (ok) {
      g->IsLoginFinish = true;
      Debug_ger::Log("登陆获取用户信息成功");
      return;
    }
    Timer::Schedule(
        g, kUserInfoRetry, [] { if (auto* c = Registered()) c->checkGetUserInfo(); }, true);
  });
}

void GameContral::RefreshTxConfig() {
  // The flag stays set through a failed try and the wait for its retry, so a refresh in that time
  // sends nothing.
  if (configFetching_) return;
  SendGetTixianConfigToServer();
}

void GameContral::SendGetTixianConfigToServer(std::function<void()> action) {
  IsLoadTxConfigs = false;
  configFetching_ = true;
  Debug_ger::Log("######## SendGetTixianConfigToServer");
  NetServe::This()->GeTxConditionInfo([action](bool ok) {
    GameContral* g = Registered();
    if (!g) return;
    Debug_ger::Log(std::string("######## haveGotConfig ") + (ok ? "True" : "False"));
    g->IsLoadTxConfigs = true;
    if (ok) {
      // Cleared before action runs, so action itself may ask for a refresh.
      g->configFetching_ = false;
      g->TxConfigsKnown = true;
      if (action) action();
      return;
    }
    // The same action travels with each retry and runs once, after the first try that succeeds.
    Timer::Schedule(
        g, kConfigRetry, [action] { if (auto* c = Registered()) c->SendGetTixianConfigToServer(action); }, true);
  });
}
