#pragma once
// The SDK's cash account manager (object "NetCashManager"). Each request
// queues its callback under its action name; each reply
// "code#action#description" goes to the oldest callback of its action.
//
// Every call has an end: a request without an answer within
// kReplyTimeoutSeconds of real time leaves its queue and is answered as
// failed, with an empty description (no reply to read). A reply that comes
// after that goes to the next caller of its action waiting then, or to nobody.
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "game/sdk/extend/MonoSingleton.h"
#include "game/sdk/netcash/NetCashBase.h"

namespace Zt {

namespace NetCashActions {
inline constexpr const char* GuestLogin = "guest_login";
inline constexpr const char* GetUser = "get_user";
inline constexpr const char* BindWx = "bind_wx";
inline constexpr const char* RecordRequire = "record_require";
inline constexpr const char* GetWithdrawConfig = "get_withdraw_config";
inline constexpr const char* RequireWithdraw = "require_withdraw";
inline constexpr const char* Wallet = "wallet";
inline constexpr const char* QuickAwardCommon = "quick_award_common";
inline constexpr const char* Withdraw = "withdraw";
inline constexpr const char* WxLogin = "wx_login";
inline constexpr const char* Piggly = "piggly";
inline constexpr const char* GetPiggly = "get_piggly";
}  // namespace NetCashActions

class NetCashManager : public Extend::MonoSingleton<NetCashManager, NetCashBase> {
 public:
  static constexpr const char* ClassName = "NetCashManager";
  // result: the reply code was "0"; desc: the reply body (JSON).
  using NetCashInfoCallback = std::function<void(bool result, const std::string& action, const std::string& desc)>;
  // A caller waiting for its reply; id tells it apart for its time-out.
  struct Waiting {
    unsigned long id = 0;
    NetCashInfoCallback callback;
  };
  static constexpr float kReplyTimeoutSeconds = 10;

  void init() override;

  void NetCashLogin(NetCashInfoCallback callback);
  void NetCashGetUserInfo(const std::string& userId, const std::string& apiToken, NetCashInfoCallback callback);
  void NetCashBindWX(const std::string& openId, const std::string& accessToken, const std::string& nickName,
                     const std::string& head, NetCashInfoCallback callback);
  void NetCashRecordRequire(const std::string& requireType, NetCashInfoCallback callback);
  void NetCashWithDrawConfig(NetCashInfoCallback callback);
  void NetCashRequireWithDraw(const std::string& drawId, const std::string& userType, float amount,
                              NetCashInfoCallback callback);
  void NetCashEnterWallet(NetCashInfoCallback callback);
  void NetCashQuickAward(int ecpm, const std::string& scene, NetCashInfoCallback callback);
  void NetCashWithdraw(int drawType, float amount, NetCashInfoCallback callback);
  void NetCashWXLogin(const std::string& openid, const std::string& accessToken, const std::string& nickName,
                      const std::string& head, NetCashInfoCallback callback);
  void NetCashGetPigglyInfo(NetCashInfoCallback callback);
  void NetCashGetPiggly(NetCashInfoCallback callback);

  // Queues callback under action (creating the queue on first use).
  void GetNetCashInfo(const std::string& action, NetCashInfoCallback callback);
  // The reply message of the SDK.
  void GetNetCashInfoCallBack(const std::string& result);

  bool ReceiveMessage(const std::string& method, const std::string& message) override;

  std::map<std::string, std::deque<Waiting>> dicFunc;

 private:
  void TimedOut(const std::string& action, unsigned long id);
  unsigned long nextId_ = 0;
};

}  // namespace Zt
