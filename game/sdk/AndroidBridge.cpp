/*
 * Forwards calls by function name to the Android side, through the static bridge class if it was
 * found and otherwise through the current activity. OnSingletonInit looks for both and keeps the
 * answers as flags that the calls rely on, so it must run first.
 */
#include "game/sdk/AndroidBridge.h"

#include "game/sdk/SdkMessages.h"

namespace Zt {

void AndroidBridge::OnSingletonInit() {
  NativeSide* side = SdkMessages::GetNativeSide();
  androidBridgeClass = side && side->findBridgeClass(BridgeClassName);
  if (!androidBridgeClass) {
    engine::log::warning(std::string("AndroidBridge:OnsingletonInit can't find '") + BridgeClassName + "'");
  }
  curActivity = side && side->hasCurrentActivity();
  if (!curActivity) engine::log::error("AndroidManger curActivity is null !");
}

BridgeResult AndroidBridge::Call(const std::string& funName, const BridgeArgs& args, ResultKind kind) {
  NativeSide* side = SdkMessages::GetNativeSide();
  if (side && androidBridgeClass) return side->callStatic(funName, args, kind);
  return CallActivity(funName, args, kind);
}

BridgeResult AndroidBridge::CallActivity(const std::string& funName, const BridgeArgs& args, ResultKind kind) {
  NativeSide* side = SdkMessages::GetNativeSide();
  // The native side is fetched anew for each call, so it is tested along with the stored flag; on
  // failure the caller gets a default result.
  if (!side || !curActivity) {
    engine::log::error("AndroidBridge: no activity for " + funName);
    return {};
  }
  return side->callActivity(funName, args, kind);
}

}  // namespace Zt
