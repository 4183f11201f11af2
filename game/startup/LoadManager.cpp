#include "game/startup/LoadManager.h"

#include <sys/utsname.h>

#include "engine/codec/FloatText.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/cash/NetServe.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/MusicManager.h"
#include "game/core/NetTime.h"
#include "game/core/ResourcesLoad.h"
#include "game/core/UserData.h"
#include "game/screens/PopUpPanel.h"
#include "game/sdk/MD.h"
#include "game/sdk/core/CoreManager.h"
#include "game/startup/GameContral.h"
#include "game/startup/SaveTrouble.h"

namespace {

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The device's name for the loading report: the model the SDK's device
// service names, else the system and the machine kind.
std::string deviceName() {
  if (auto* core = Zt::CoreManager::Instance()) {
    std::string model = core->GetDeviceModel();
    if (!blank(model)) return model;
  }
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return std::string(u.sysname) + " " + u.machine;
}

void reportLoaded() {
  MD::AddMd("self_loading_success", MdMap{{"time", engine::floatText(engine::Time::uptime())}, {"phone", deviceName()}});
}

}  // namespace

void LoadManager::start() {
  if (!DataPrefabs::Readable()) {
    // The player's saved progress exists but cannot be read now: nothing
    // starts from a fresh player's values; the game waits and tries again.
    SetProgress(0, kWaitingForStore);
    Debug_ger::LogWarning("LoadManager: the store cannot be read; waiting for it before loading");
    engine::Routines::start(node(), WaitForStore(this));
    return;
  }
  SetProgress(0, "游戏加载中");
  engine::Routines::start(node(), StartUp(this));
  ResourcesLoad::LoadResources();
  MusicManager::This()->init();  // the music starts with the game
  if (LoginBtn) {
    LoginBtn->onClick.removeAllListeners();
    LoginBtn->onClick.addListener([] {
      MusicManager::This()->playClickBtnSound();
      GameContral::This()->Login();
    });
  }
}

void LoadManager::SetProgress(int pro, std::optional<std::string> info) {
  progress_ = pro;
  if (slider) slider->setValue(float(pro));
  if (ProgressText) ProgressText->setText("正在加载中(" + std::to_string(pro) + "%)");
  if (info && infoText) infoText->setText(*info);
  if (pro >= 90) {
    Debug_ger::Log("等待进入游戏");
    engine::Routines::start(node(), FinalSteps(this));
  }
}

// Only 0 means no network: a platform that cannot tell (-1, the desktop variant) has one.
bool LoadManager::GetNetState() { return Zt::CoreManager::Instance()->GetNetState() != 0; }

void LoadManager::IsHaveNet() {
  if (GetNetState()) {
    HaveNet = true;
    return;
  }
  HaveNet = false;
  IsShow = true;
  engine::NodeRef self(node());
  PopUpPanel::This()->ShowNotNet([this, self] {
    if (self) IsHaveNet();
  });
}

engine::Routine LoadManager::WaitForStore(LoadManager* self) {
  // The tip stays in sight: shown again as each try (SaveTrouble) comes round.
  while (!DataPrefabs::Readable()) {
    GameContral::This()->ShowTips(SaveTrouble::kReadTip);
    const double next = engine::Time::uptimePrecise() + SaveTrouble::kRetrySeconds;
    co_await engine::waitUntil([next] { return DataPrefabs::Readable() || engine::Time::uptimePrecise() >= next; });
  }
  Debug_ger::Log("LoadManager: the store can be read again; loading");
  self->start();
}

engine::Routine LoadManager::StartUp(LoadManager* self) {
  for (;;) {
    self->IsHaveNet();
    co_await engine::waitUntil([self] { return self->HaveNet; });
    if (self->IsShow) MD::AddMd("self_instable_loading");
    self->HBSwitch = NetServe::This()->getRedPacketSwitch();
    if (self->HBSwitch) break;
    // Switch off: stay at 30 % and start over (network check included) a second later.
    self->SetProgress(30);
    co_await engine::wait(1.0);
  }
  GameContral* gc = GameContral::This();
  if (blank(UserData::userInfo.userid.get())) {
    gc->IsLoginFinish = false;
  } else {
    gc->checkGetUserInfo();
    co_await engine::waitUntil([gc] { return gc->IsLoginFinish; });
  }
  self->SetProgress(50);
  NetTime* clock = NetTime::This();
  clock->GetDateTimeFromNet();
  co_await engine::waitUntil([clock] { return clock->IsGetInitDateTime; });
  self->SetProgress(90);
}

engine::Routine LoadManager::FinalSteps(LoadManager* self) {
  GameContral* gc = GameContral::This();
  if (!gc->IsLoginFinish) {
    MD::AddMd("pzl_wx_enter");
    gc->Login();
    const float asked = engine::Time::uptime();
    // A login that takes long (or failed with its tip) offers the button to try again.
    co_await engine::waitUntil([gc, self, asked] {
      if (!gc->IsLoginFinish && self->LoginBtn && engine::Time::uptime() - asked >= kLoginButtonAfter)
        self->LoginBtn->node()->setActive(true);
      return gc->IsLoginFinish;
    });
    if (self->LoginBtn) self->LoginBtn->node()->setActive(false);
  }
  gc->SendGetTixianConfigToServer(nullptr);
  co_await engine::waitUntil([gc] { return gc->IsLoadTxConfigs; });
  self->EnterGame();
}

void LoadManager::EnterGame() {
  reportLoaded();
  engine::SceneManager::loadScene(kGameScene);
  engine::Routines::start(node(), WaitForGameScene(this));
}

engine::Routine LoadManager::WaitForGameScene(LoadManager* self) {
  co_await engine::waitUntil([] { return engine::SceneManager::activeScene() == kGameScene; });
  reportLoaded();
  engine::Node::destroy(self->node());
}
