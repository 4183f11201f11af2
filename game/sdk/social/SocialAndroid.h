#pragma once
#include "game/sdk/social/SocialBase.h"

namespace Zt {

class SocialAndroid : public SocialBase {
 public:
  void Login(int type) override;
  void GetUserInfo(int type) override;
  void Share(const StringMap& content) override;
};

// The desktop variant answers the user info at once with a fixed test user.
class SocialPc : public SocialBase {
 public:
  static constexpr const char* TestOpenId = "oDeskTop0123456789abcdefghij";  // 28 characters
  static constexpr const char* TestNickName = "桌面测试用户";
  static constexpr const char* TestAccessToken = "pc_token01";  // 10 characters
  void GetUserInfo(int type) override;
};

}  // namespace Zt
