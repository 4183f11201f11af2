/*
 * Connects the core service's platform calls with the messages that answer them: InitGameConfig
 * stores a callback and asks the platform, and ReceiveMessage brings the answer back to it.
 */
#include "game/sdk/core/CoreManager.h"

#include "engine/core/Log.h"
#include "game/sdk/WireText.h"
#include "game/sdk/WireMessages.h"
#include "game/sdk/core/CoreAndroid.h"

namespace Zt {

void CoreManager::init() {
  if (!mInterface) {
    mInterface = std::make_unique<CoreAndroid>();
    mInterface->init();
  }
}

void CoreManager::InitGameConfig(std::function<void(bool)> callback) {
  // Stored before the request because CorePc answers inside the call.
  gameConfigCallFun = std::move(callback);
  Iface().InitGameConfig();
}

void CoreManager::GetGameConfigCallBack(const std::string& code) {
  // The callback stays stored after it runs, so a repeated message calls it again.
  if (gameConfigCallFun) gameConfigCallFun(Wire::IsZeroCode(code));
}

bool CoreManager::ReceiveMessage(const std::string& method, const std::string& message) {
  if (method == "GetGameConfigCallBack") {
    GetGameConfigCallBack(message);
  } else if (method == "GetIntegralDataCallBack" || method == "GetSceneNameCallBack" ||
             method == "IntegralOutOrderIdCallBack") {
    // Logged and still reported as handled, unlike an unknown method name.
    engine::log::info("CoreManager." + method + " " + Wire::RedactTokens(message));  // services the game does not use
  } else {
    return false;
  }
  return true;
}

}  // namespace Zt
