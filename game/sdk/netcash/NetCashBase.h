#pragma once
// The cash account service's platform operations; by default nothing is sent
// and so nothing is ever answered.
#include <string>

#include "game/sdk/extend/PlatformService.h"

namespace Zt {

class NetCashBase : public Extend::PlatformService {
 public:
  virtual void NetCashLogin() {}
  virtual void NetCashGetUserInfo(const std::string& userId, const std::string& apiToken) {}
  virtual void NetCashBindWX(const std::string& openId, const std::string& accessToken, const std::string& nickName,
                             const std::string& head) {}
  virtual void NetCashRecordRequire(const std::string& requireType) {}
  virtual void NetCashWithDrawConfig() {}
  virtual void NetCashRequireWithDraw(const std::string& drawId, const std::string& userType, float amount) {}
  // Not used by the game.
  virtual void NetCashEnterWallet() {}
  virtual void NetCashQuickAward(int ecpm, const std::string& scene) {}
  virtual void NetCashWithdraw(int drawType, float amount) {}
  virtual void NetCashWXLogin(const std::string& openid, const std::string& accessToken, const std::string& nickName,
                              const std::string& head) {}
  virtual void NetCashGetPigglyInfo() {}
  virtual void NetCashGetPiggly() {}
};

// The desktop variant sends nothing and never answers.
class NetCashPc : public NetCashBase {};

}  // namespace Zt
