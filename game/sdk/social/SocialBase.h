#pragma once
// WeChat login and user info: platform operations, nothing by default.
#include "game/sdk/NativeSide.h"
#include "game/sdk/extend/PlatformService.h"

namespace Zt {

class SocialBase : public Extend::PlatformService {
 public:
  virtual void Login(int type) {}
  virtual void GetUserInfo(int type) {}
  virtual void Share(const StringMap& content) {}
};

}  // namespace Zt
