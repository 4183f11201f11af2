#include "game/sdk/pay/PayManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/sdk/WireMessages.h"
#include "game/sdk/extend/Sys.h"

namespace Zt {

void PayManager::init() {
  if (!mInterface) {
    mInterface = std::make_unique<PayAndroid>();
    mInterface->init();
  }
}

void PayManager::ShowExitPanel() {
  // Every root object stands for a UI root here; inactive ones count too.
  for (auto& root : engine::World::roots()) {
    if (root->destroyed()) continue;
    if (auto* panel = Extend::Sys::FindChild(root.get(), ExitPanelName)) {
      engine::log::info("PayManager: showing the game's exit panel");
      panel->setActive(true);
    }
  }
}

void PayManager::PayCheckCallBack(const std::string& result) {
  if (!payCheckCallFun) return;
  auto reply = Wire::ParsePayCheckReply(result);
  if (!reply) {
    engine::log::warning("PayManager: malformed payment check ignored");
    return;
  }
  payCheckCallFun(reply->text, reply->number);
}

bool PayManager::ReceiveMessage(const std::string& method, const std::string& message) {
  if (method == "ShowExitPanel") ShowExitPanel();
  else if (method == "PayCheckCallBack") PayCheckCallBack(message);
  else return false;
  return true;
}

}  // namespace Zt
