#pragma once
// The SDK's social manager (object "SocialManager"): WeChat login and the
// WeChat user info, one pending callback each.
#include <functional>
#include <string>

#include "game/sdk/SocialUserInfo.h"
#include "game/sdk/extend/MonoSingleton.h"
#include "game/sdk/social/SocialBase.h"

namespace Zt {

class SocialManager : public Extend::MonoSingleton<SocialManager, SocialBase> {
 public:
  static constexpr const char* ClassName = "SocialManager";
  using UserInfoCallback = std::function<void(bool result, const SocialUserInfo& info)>;

  void init() override;

  // The game asks with type 1. A second request before the answer replaces
  // the pending callback.
  void GetUserInfo(int type, UserInfoCallback callback);
  void GetUserInfoCallBack(const std::string& result);
  void Login(int type, std::function<void(bool)> callback);
  void LoginCallBack(const std::string& result);
  void Share(const StringMap& content) { Iface().Share(content); }

  bool ReceiveMessage(const std::string& method, const std::string& message) override;

  std::function<void(bool)> loginCallFun;
  UserInfoCallback getUserInfoCallFun;
};

}  // namespace Zt
