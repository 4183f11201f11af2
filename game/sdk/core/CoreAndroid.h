/*
 * Declares the two platform variants of the core service: one asks the native bridge, the other
 * gives fixed answers on the desktop.
 */
#pragma once
#include "game/sdk/core/CoreBase.h"

namespace Zt {

// The configuration calls, the app name and the word filter are not overridden, so here they keep
// the base's empty results and InitGameConfig sends no answer.
class CoreAndroid : public CoreBase {
 public:
  std::string GetPrjid() override;
  std::string GetAppid() override;
  std::string GetLsn() override;
  std::string GetImei() override;
  std::string GetPackageName() override;
  int GetNetState() override;
  std::string GetDeviceModel() override;
  std::string GetCustomSwitch(const std::string& key) override;
  void OpenPrivacyPolicy() override;
  void OpenDialogWeb(const std::string& url, const std::string& title) override;
};

// The desktop variant: the game configuration answers at once.
class CorePc : public CoreBase {
 public:
  static constexpr const char* ProductName = "拼图赚钱";
  void InitGameConfig() override;
  std::string GetConfigValue(const std::string& key) override { return "2"; }
  std::string GetAppName() override { return ProductName; }
  // Passes the text through unchanged; the base version would return an empty string.
  std::string wordFilter(const std::string& text) override { return text; }
};

}  // namespace Zt
