/*
 * Fetches device values and opens pages through named calls on the native bridge, one call per
 * method and with no caching, so each query goes to the native side again. The desktop variant's
 * configuration answer is here too, because it needs CoreManager, which the header does not
 * include.
 */
#include "game/sdk/core/CoreAndroid.h"

#include "game/sdk/AndroidBridge.h"
#include "game/sdk/core/CoreManager.h"

namespace Zt {

namespace {
AndroidBridge& bridge() { return *AndroidBridge::Instance(); }
}  // namespace

std::string CoreAndroid::GetPrjid() { return bridge().CallFun<std::string>("getPrjid"); }
std::string CoreAndroid::GetAppid() { return bridge().CallFun<std::string>("getAppid"); }
std::string CoreAndroid::GetLsn() { return bridge().CallFun<std::string>("getLsn"); }
std::string CoreAndroid::GetImei() { return bridge().CallFun<std::string>("getImei"); }
std::string CoreAndroid::GetPackageName() { return bridge().CallFun<std::string>("getPackageName"); }
int CoreAndroid::GetNetState() { return bridge().CallFun<int>("getNetState"); }
std::string CoreAndroid::GetDeviceModel() { return bridge().CallFun<std::string>("getDeviceModel"); }

std::string CoreAndroid::GetCustomSwitch(const std::string& key) {
  return bridge().CallFun<std::string>("getCustomSwitch", {key});
}

void CoreAndroid::OpenPrivacyPolicy() { bridge().CallFun("openPrivacyPolicy"); }

void CoreAndroid::OpenDialogWeb(const std::string& url, const std::string& title) {
  bridge().CallFun("openDialogWeb", {url, title});
}

void CorePc::InitGameConfig() {
  // The answer arrives before InitGameConfig returns, so the manager must have stored its callback
  // by then. Instance() is null once the manager has been destroyed in this run, and then no
  // answer is sent.
  if (auto* m = CoreManager::Instance()) m->GetGameConfigCallBack("0");
}

}  // namespace Zt
