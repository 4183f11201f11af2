#pragma once
// The game's one entry to the player's cash account. It wraps the SDK's cash
// service (Zt::NetCashManager) and turns each reply into player state: the
// account (UserData::userInfo), the withdrawal configuration
// (UserData::TXConfigsInfos) and the requirement flags (UserData::reallyTx_*),
// then tells its caller whether the call succeeded.
//
// Each operation keeps one waiting caller: a new call replaces it, so the
// replies of two overlapping calls both go to the newer caller.
//
// A reply that should be JSON but does not parse, or lacks a member its
// handler reads, counts as a failed call: an error line, nothing changed,
// the caller told false. A withdrawal is the exception: the server may have
// paid it, so a reply that is missing (no answer in time) or unreadable
// leaves its outcome unknown, to be confirmed from the server's history.
#include <functional>
#include <optional>
#include <string>

#include "game/core/Singleton.h"

class NetServe : public Singleton<NetServe> {
 public:
  using Callback = std::function<void(bool)>;
  using TxCallback = std::function<void(bool, const std::string&)>;

  // The reply envelope of the cash server.
  template <class T>
  struct Desc {
    int code = 200;
    std::string message;
    T data{};
  };

  // Forces the local sample mode; the configuration key "cash.local" sets it.
  static inline bool _local = false;
  static constexpr const char* ConfigKeyLocal = "cash.local";
  // In the local sample mode every operation skips the SDK and answers at
  // once with a sample reply.
  static bool LOCAL();

  Callback action_Login;
  Callback action_GetUserInfo;
  Callback action_BindWX;
  Callback action_UpLoadingCumulativeNumber;
  Callback action_GeTxConditionInfo;
  TxCallback action_CumulativeTx;
  // Told instead of action_CumulativeTx when the withdrawal's outcome is unknown.
  std::function<void()> action_CumulativeTxUnknown;

  void Login(Callback callback);
  void GetUserInfo(Callback callback);
  // The access token is sent, never logged.
  void BindWX(const std::string& openId, const std::string& accessToken, const std::string& nickName,
              const std::string& headImg, Callback callback);
  void UpLoadingCumulativeNumber(const std::string& requireTyp, Callback callback);
  void GeTxConditionInfo(Callback callback);
  // callback gets the reply's message (failure) or withdrawMessage (success);
  // unknown (when given) runs instead when no readable reply came: the
  // withdrawal may or may not have been paid.
  void CumulativeTx(const std::string& drawId, const std::string& userType, float amount, TxCallback callback,
                    std::function<void()> unknown = nullptr);

  // Reply handlers (result: the SDK's success flag; desc: the reply text).
  void onLogin(bool result, const std::string& action, const std::string& desc);
  void onGetUserInfo(bool result, const std::string& action, const std::string& desc);
  void onBindWX(bool result, const std::string& action, const std::string& desc);
  void onUpLoadingCumulativeNumber(bool result, const std::string& action, const std::string& desc);
  void onGeTxConditionInfo(bool result, const std::string& action, const std::string& desc);
  void onCumulativeTx(bool result, const std::string& action, const std::string& desc);

  // The SDK's "redpacket" switch: true only for an integer text above 0.
  static bool getRedPacketSwitch();
  static bool RedPacketSwitchOn(const std::string& value);

  // An account reply's data; a member the reply lacks stays empty.
  struct AccountInfo {
    std::optional<std::string> apiToken, head, isNew, nickName, openid, userType, userid;
  };
  // Copies apiToken, head, isNew, nickName and userid (in that order) into
  // UserData::userInfo; a member the reply lacked leaves the stored value.
  // openid and userType are not taken.
  static void SetUserInfo(const AccountInfo& info);
  // Sets the requirement flags of the condition tiers with withdrawals left.
  static void SetTXTask();
};
