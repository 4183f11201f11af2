#pragma once
// The SDK's core manager (object "CoreManager"): device values, switches and
// web pages.
#include <functional>
#include <string>

#include "game/sdk/core/CoreBase.h"
#include "game/sdk/extend/MonoSingleton.h"

namespace Zt {

class CoreManager : public Extend::MonoSingleton<CoreManager, CoreBase> {
 public:
  static constexpr const char* ClassName = "CoreManager";
  static constexpr const char* RedPacketSwitchKey = "redpacket";

  void init() override;

  std::string GetPrjid() { return Iface().GetPrjid(); }
  std::string GetAppid() { return Iface().GetAppid(); }
  std::string GetLsn() { return Iface().GetLsn(); }
  std::string GetImei() { return Iface().GetImei(); }
  // The app's package name (sent with a withdrawal request).
  std::string GetPackageName() { return Iface().GetPackageName(); }
  // 0 means no network.
  int GetNetState() { return Iface().GetNetState(); }
  // The device model (empty when the SDK has none).
  std::string GetDeviceModel() { return Iface().GetDeviceModel(); }
  std::string GetCustomSwitch(const std::string& key) { return Iface().GetCustomSwitch(key); }
  std::string GetRedPacketSwitch() { return GetCustomSwitch(RedPacketSwitchKey); }
  void OpenPrivacyPolicy() { Iface().OpenPrivacyPolicy(); }
  void OpenDialogWeb(const std::string& url, const std::string& title) { Iface().OpenDialogWeb(url, title); }

  // Not used by the game: the game configuration (answered by
  // GetGameConfigCallBack), its values, the app name, the word filter.
  void InitGameConfig(std::function<void(bool)> callback);
  std::string GetConfigValue(const std::string& key) { return Iface().GetConfigValue(key); }
  std::string GetAppName() { return Iface().GetAppName(); }
  std::string wordFilter(const std::string& text) { return Iface().wordFilter(text); }

  void GetGameConfigCallBack(const std::string& code);
  bool ReceiveMessage(const std::string& method, const std::string& message) override;

  std::function<void(bool)> gameConfigCallFun;
};

}  // namespace Zt
