#include "game/sdk/netcash/NetCashManager.h"

#include "engine/core/Log.h"
#include "game/sdk/WireMessages.h"
#include "game/sdk/WireText.h"
#include "game/sdk/netcash/NetCashAndroid.h"

namespace Zt {

void NetCashManager::init() {
  if (!mInterface) {
    mInterface = std::make_unique<NetCashAndroid>();
    mInterface->init();
  }
}

void NetCashManager::GetNetCashInfo(const std::string& action, NetCashInfoCallback callback) {
  dicFunc[action].push_back(std::move(callback));
}

void NetCashManager::NetCashLogin(NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::GuestLogin, std::move(cb));
  Iface().NetCashLogin();
}

void NetCashManager::NetCashGetUserInfo(const std::string& userId, const std::string& apiToken,
                                        NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::GetUser, std::move(cb));
  Iface().NetCashGetUserInfo(userId, apiToken);
}

void NetCashManager::NetCashBindWX(const std::string& openId, const std::string& accessToken,
                                   const std::string& nickName, const std::string& head, NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::BindWx, std::move(cb));
  Iface().NetCashBindWX(openId, accessToken, nickName, head);
}

void NetCashManager::NetCashRecordRequire(const std::string& requireType, NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::RecordRequire, std::move(cb));
  Iface().NetCashRecordRequire(requireType);
}

void NetCashManager::NetCashWithDrawConfig(NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::GetWithdrawConfig, std::move(cb));
  Iface().NetCashWithDrawConfig();
}

void NetCashManager::NetCashRequireWithDraw(const std::string& drawId, const std::string& userType, float amount,
                                            NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::RequireWithdraw, std::move(cb));
  Iface().NetCashRequireWithDraw(drawId, userType, amount);
}

void NetCashManager::NetCashEnterWallet(NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::Wallet, std::move(cb));
  Iface().NetCashEnterWallet();
}

void NetCashManager::NetCashQuickAward(int ecpm, const std::string& scene, NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::QuickAwardCommon, std::move(cb));
  Iface().NetCashQuickAward(ecpm, scene);
}

void NetCashManager::NetCashWithdraw(int drawType, float amount, NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::Withdraw, std::move(cb));
  Iface().NetCashWithdraw(drawType, amount);
}

void NetCashManager::NetCashWXLogin(const std::string& openid, const std::string& accessToken,
                                    const std::string& nickName, const std::string& head, NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::WxLogin, std::move(cb));
  Iface().NetCashWXLogin(openid, accessToken, nickName, head);
}

void NetCashManager::NetCashGetPigglyInfo(NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::Piggly, std::move(cb));
  Iface().NetCashGetPigglyInfo();
}

void NetCashManager::NetCashGetPiggly(NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::GetPiggly, std::move(cb));
  Iface().NetCashGetPiggly();
}

void NetCashManager::GetNetCashInfoCallBack(const std::string& result) {
  // Login and user replies carry the account token: never in the log.
  engine::log::info("NetCash result = " + Wire::RedactTokens(result));
  if (dicFunc.empty()) return;
  auto reply = Wire::ParseActionReply(result);
  if (!reply) {
    engine::log::warning("NetCash: reply without an action ignored");
    return;
  }
  auto it = dicFunc.find(reply->action);
  if (it == dicFunc.end() || it->second.empty()) {
    engine::log::info("NetCash: nobody waits for " + Wire::RedactTokens(reply->action));
    return;
  }
  NetCashInfoCallback cb = std::move(it->second.front());
  it->second.pop_front();
  if (cb) cb(reply->Success(), reply->action, reply->desc);
}

bool NetCashManager::ReceiveMessage(const std::string& method, const std::string& message) {
  if (method != "GetNetCashInfoCallBack") return false;
  GetNetCashInfoCallBack(message);
  return true;
}

}  // namespace Zt
