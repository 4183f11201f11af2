#pragma once
// The SDK's pay manager (object "PayManager"): the game uses only its exit
// dialog. When the SDK asks for the game's own exit panel (ShowExitPanel),
// every object named "ExitPanel" is shown.
#include <functional>
#include <string>

#include "game/sdk/extend/MonoSingleton.h"
#include "game/sdk/pay/PayBase.h"

namespace Zt {

class PayManager : public Extend::MonoSingleton<PayManager, PayBase> {
 public:
  static constexpr const char* ClassName = "PayManager";
  static constexpr const char* ExitPanelName = "ExitPanel";
  // The pending payment check receives (text, number).
  using PayCheckCallback = std::function<void(const std::string& text, int number)>;

  void init() override;

  bool IsSupportExit() { return Iface().IsSupportExit(); }
  void OpenExitGame() { Iface().OpenExitGame(); }
  bool IsPayReady() { return Iface().IsPayReady(); }

  void ShowExitPanel();
  void SetPayCheckCallback(PayCheckCallback cb) { payCheckCallFun = std::move(cb); }
  void PayCheckCallBack(const std::string& result);

  bool ReceiveMessage(const std::string& method, const std::string& message) override;

  PayCheckCallback payCheckCallFun;
};

}  // namespace Zt
