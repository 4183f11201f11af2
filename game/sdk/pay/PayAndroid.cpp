/*
 * Sends both exit dialog operations to the native bridge; IsPayReady keeps the base's true.
 */
#include "game/sdk/AndroidBridge.h"
#include "game/sdk/pay/PayBase.h"

namespace Zt {

bool PayAndroid::IsSupportExit() { return AndroidBridge::Instance()->CallFun<bool>("isSupportExit"); }

void PayAndroid::OpenExitGame() { AndroidBridge::Instance()->CallFun("openExitGame"); }

}  // namespace Zt
