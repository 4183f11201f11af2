#pragma once
// Device values, switches and pages of the SDK: platform operations with
// their defaults (empty texts, network state -1).
#include <string>

#include "game/sdk/extend/PlatformService.h"

namespace Zt {

class CoreBase : public Extend::PlatformService {
 public:
  virtual std::string GetPrjid() { return ""; }
  virtual std::string GetAppid() { return ""; }
  virtual std::string GetLsn() { return ""; }
  virtual std::string GetImei() { return ""; }
  virtual std::string GetPackageName() { return ""; }
  virtual int GetNetState() { return -1; }
  // The phone's model name; empty when the SDK has none.
  virtual std::string GetDeviceModel() { return ""; }
  virtual std::string GetCustomSwitch(const std::string& key) { return ""; }
  virtual void OpenPrivacyPolicy() {}
  virtual void OpenDialogWeb(const std::string& url, const std::string& title) {}
  // Not used by the game.
  virtual void InitGameConfig() {}
  virtual std::string GetConfigValue(const std::string& key) { return ""; }
  virtual std::string GetAppName() { return ""; }
  virtual std::string wordFilter(const std::string& text) { return ""; }
};

}  // namespace Zt
