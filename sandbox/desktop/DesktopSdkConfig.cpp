#include "sandbox/desktop/DesktopSdkConfig.h"

#include "engine/core/Config.h"

namespace sandbox {

void DesktopSdkConfig::Read(const engine::Config& c) {
  auto text = [&](const char* key, std::string& out) { out = c.getString(std::string("sdk.") + key, out); };
  auto number = [&](const char* key, double& out) { out = c.getDouble(std::string("sdk.") + key, out); };
  auto whole = [&](const char* key, int& out) { out = c.getInt(std::string("sdk.") + key, out); };
  text("prjid", prjid);
  text("appid", appid);
  text("lsn", lsn);
  text("imei", imei);
  text("packageName", packageName);
  whole("netState", netState);
  text("redPacketSwitch", redPacketSwitch);
  whole("videoLimitOpenNum", videoLimitOpenNum);
  number("adSeconds", adSeconds);
  whole("adEcpm", adEcpm);
  number("cashReplyDelay", cashReplyDelay);
  number("socialReplyDelay", socialReplyDelay);
  text("wxOpenId", wxOpenId);
  text("wxNickName", wxNickName);
  text("wxHeadUrl", wxHeadUrl);
  text("wxAccessToken", wxAccessToken);
  text("privacyPolicyUrl", privacyPolicyUrl);
  std::string tiers = c.getString("sdk.tiersFile", "");
  if (!tiers.empty()) tiersFile = tiers;
}

}  // namespace sandbox
