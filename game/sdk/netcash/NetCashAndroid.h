/*
 * Overrides each operation that NetCashBase leaves empty, so that it reaches the native side, and
 * inherits the base's empty init(). The methods return nothing because replies arrive later at the
 * manager.
 */
#pragma once
#include "game/sdk/netcash/NetCashBase.h"

namespace Zt {

// The cash account service through the native bridge.
class NetCashAndroid : public NetCashBase {
 public:
  // An operation added to the base but not overridden here would send nothing, and its caller
  // would see only the manager's time-out.
  void NetCashLogin() override;
  void NetCashGetUserInfo(const std::string& userId, const std::string& apiToken) override;
  void NetCashBindWX(const std::string& openId, const std::string& accessToken, const std::string& nickName,
                     const std::string& head) override;
  void NetCashRecordRequire(const std::string& requireType) override;
  void NetCashWithDrawConfig() override;
  void NetCashRequireWithDraw(const std::string& drawId, const std::string& userType, float amount) override;
  void NetCashEnterWallet() override;
  void NetCashQuickAward(int ecpm, const std::string& scene) override;
  void NetCashWithdraw(int drawType, float amount) override;
  void NetCashWXLogin(const std::string& openid, const std::string& accessToken, const std::string& nickName,
                      const std::string& head) override;
  void NetCashGetPigglyInfo() override;
  void NetCashGetPiggly() override;
};

}  // namespace Zt
