/*
 * Pairs cash account requests with replies that arrive later as messages. Each request method
 * first queues its callback through GetNetCashInfo, which also starts a time-out, and then calls
 * the platform object. A reply comes in through ReceiveMessage, is parsed and goes to the front of
 * its action's queue. Both the reply and the time-out remove an entry before calling it, so a
 * callback runs at most once. Replies carry no request id, so matching relies on the order within
 * an action.
 */
#include "game/sdk/netcash/NetCashManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/Timer.h"
#include "game/sdk/WireMessages.h"
#include "game/sdk/WireText.h"
#include "game/sdk/netcash/NetCashAndroid.h"

namespace Zt {

void NetCashManager::init() {
  // Falls back to the Android implementation only when mInterface is still empty.
  if (!mInterface) {
    mInterface = std::make_unique<NetCashAndroid>();
    mInterface->init();
  }
}

void NetCashManager::GetNetCashInfo(const std::string& action, NetCashInfoCallback callback) {
  const unsigned long id = ++nextId_;
  dicFunc[action].push_back({id, std::move(callback)});
  // The timer keeps the action and id rather than a position in the queue, since earlier entries
  // may have left by then. With ids 1 and 2 waiting on "wallet", one reply removes 1; the timer of
  // 1 then finds nothing, while 2 fails after its own 10 seconds unless another reply comes.
  Timer::Schedule(
      this, kReplyTimeoutSeconds, [action, id] { if (auto* m = Existing()) m->TimedOut(action, id); }, true);
}

void NetCashManager::TimedOut(const std::string& action, unsigned long id) {
  auto it = dicFunc.find(action);
  if (it == dicFunc.end()) return;
  auto& queue = it->second;
  auto w = std::find_if(queue.begin(), queue.end(), [id](const Waiting& x) { return x.id == id; });
  if (w == queue.end()) return;  // answered in time
  NetCashInfoCallback cb = std::move(w->callback);
  // The entry goes before the callback runs, because the callback may send the same request again
  // and so change this queue.
  queue.erase(w);
  engine::log::warning("NetCash: no answer to " + action + " within " + std::to_string(int(kReplyTimeoutSeconds)) +
                       " s; taken as failed");
  if (cb) cb(false, action, "");
}

void NetCashManager::NetCashLogin(NetCashInfoCallback cb) {
  GetNetCashInfo(NetCashActions::GuestLogin, std::move(cb));
  // Sent only after the callback is queued, so a reply delivered during this call already finds
  // its waiter; the other requests keep this order.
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
  // Emptied queues keep their map entry, so finding the action does not prove that somebody waits.
  if (it == dicFunc.end() || it->second.empty()) {
    engine::log::info("NetCash: nobody waits for " + Wire::RedactTokens(reply->action));
    return;
  }
  NetCashInfoCallback cb = std::move(it->second.front().callback);
  it->second.pop_front();
  // An empty callback still takes its turn and uses up one reply, so the callers behind it stay in
  // step.
  if (cb) cb(reply->Success(), reply->action, reply->desc);
}

bool NetCashManager::ReceiveMessage(const std::string& method, const std::string& message) {
  if (method != "GetNetCashInfoCallBack") return false;
  GetNetCashInfoCallBack(message);
  // True means the method name was known, even if the message was malformed or nobody waited for
  // it.
  return true;
}

}  // namespace Zt
