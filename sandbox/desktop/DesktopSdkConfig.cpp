#include "sandbox/desktop/DesktopSdkConfig.h"

#include <nlohmann/json.hpp>

namespace sandbox {

namespace {
template <class T>
void take(const nlohmann::json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
  }
}
}  // namespace

bool DesktopSdkConfig::ReadJson(const std::string& text, std::string* error) {
  auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    if (error) *error = "configuration is not a JSON object";
    return false;
  }
  auto it = root.find("sdk");
  if (it == root.end() || !it->is_object()) return true;
  const auto& j = *it;
  take(j, "prjid", prjid);
  take(j, "appid", appid);
  take(j, "lsn", lsn);
  take(j, "imei", imei);
  take(j, "netState", netState);
  take(j, "redPacketSwitch", redPacketSwitch);
  take(j, "videoLimitOpenNum", videoLimitOpenNum);
  take(j, "adSeconds", adSeconds);
  take(j, "adEcpm", adEcpm);
  take(j, "cashReplyDelay", cashReplyDelay);
  take(j, "socialReplyDelay", socialReplyDelay);
  take(j, "wxOpenId", wxOpenId);
  take(j, "wxNickName", wxNickName);
  take(j, "wxHeadUrl", wxHeadUrl);
  take(j, "wxAccessToken", wxAccessToken);
  take(j, "privacyPolicyUrl", privacyPolicyUrl);
  std::string tiers;
  take(j, "tiersFile", tiers);
  if (!tiers.empty()) tiersFile = tiers;
  return true;
}

}  // namespace sandbox
