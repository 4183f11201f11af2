#include "game/sdk/xyx/XyxManager.h"

#include "game/sdk/WireMessages.h"

namespace Zt {

void XyxManager::init() {
  if (!mInterface) {
    mInterface = std::make_unique<XyxAndroid>();
    mInterface->init();
  }
}

void XyxManager::RequestXyxConfig(const std::string& kind, std::function<void(bool)> callback) {
  pushInfoCallFun = std::move(callback);
  Iface().RequestXyxConfig(kind);
}

void XyxManager::GetPushInfoCallBack(const std::string& result) {
  if (pushInfoCallFun) pushInfoCallFun(Wire::IsTrueFlag(result));
}

bool XyxManager::ReceiveMessage(const std::string& method, const std::string& message) {
  if (method != "GetPushInfoCallBack") return false;
  GetPushInfoCallBack(message);
  return true;
}

}  // namespace Zt
