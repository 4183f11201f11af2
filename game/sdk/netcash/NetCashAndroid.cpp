/*
 * Forwards each cash account operation to the native bridge as one CallFun with a method name and,
 * where there are any, its arguments in the order of the C++ parameters. No result comes back from
 * these calls; NetCashManager gets the replies as separate messages and matches them by action
 * name. The class keeps no state of its own.
 */
#include "game/sdk/netcash/NetCashAndroid.h"

#include "game/sdk/AndroidBridge.h"

namespace Zt {

namespace {
AndroidBridge& bridge() { return *AndroidBridge::Instance(); }
}  // namespace

void NetCashAndroid::NetCashLogin() { bridge().CallFun("netCashLogin"); }

void NetCashAndroid::NetCashGetUserInfo(const std::string& userId, const std::string& apiToken) {
  bridge().CallFun("netCashGetUserInfo", {userId, apiToken});
}

void NetCashAndroid::NetCashBindWX(const std::string& openId, const std::string& accessToken,
                                   const std::string& nickName, const std::string& head) {
  bridge().CallFun("netCashBindWX", {openId, accessToken, nickName, head});
}

// The name sent has a "Get" that the C++ name lacks, as in the two methods that follow, so the
// strings cannot be derived from the method names.
void NetCashAndroid::NetCashRecordRequire(const std::string& requireType) {
  bridge().CallFun("netCashGetRecordRequire", {requireType});
}

void NetCashAndroid::NetCashWithDrawConfig() { bridge().CallFun("netCashGetWithDrawConfig"); }

void NetCashAndroid::NetCashRequireWithDraw(const std::string& drawId, const std::string& userType, float amount) {
  bridge().CallFun("netCashGetRequireWithDraw", {drawId, userType, amount});
}

void NetCashAndroid::NetCashEnterWallet() { bridge().CallFun("netCashEnterWallet"); }

void NetCashAndroid::NetCashQuickAward(int ecpm, const std::string& scene) {
  bridge().CallFun("netCashQuickAward", {ecpm, scene});
}

void NetCashAndroid::NetCashWithdraw(int drawType, float amount) {
  bridge().CallFun("netCashWithdraw", {drawType, amount});
}

void NetCashAndroid::NetCashWXLogin(const std::string& openid, const std::string& accessToken,
                                    const std::string& nickName, const std::string& head) {
  bridge().CallFun("netCashWXLogin", {openid, accessToken, nickName, head});
}

void NetCashAndroid::NetCashGetPigglyInfo() { bridge().CallFun("netCashGetPigglyInfo"); }

void NetCashAndroid::NetCashGetPiggly() { bridge().CallFun("netCashGetPiggly"); }

}  // namespace Zt
