/*
 * Copies the "sdk.*" keys of the game's configuration over the values already in the settings
 * struct. Each read passes the present field as the fallback, so a missing key changes nothing.
 * Most number settings also go through a range check that logs a refused value and keeps the old
 * one.
 */
#include "sandbox/desktop/DesktopSdkConfig.h"

#include <sstream>
#include <type_traits>

#include "engine/core/Config.h"
#include "engine/core/Log.h"

namespace sandbox {

namespace {

// A number setting outside its range is refused by name, and its default
// kept: a delay of 1e300 or below zero would hold the game at its loading
// screen for ever.
std::string numberText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Both ends of the range are allowed. NaN fails both comparisons and is refused like any value
// outside. For example, videoLimitOpenNum = 2000000 is above kMaxCount, so the field stays at 0.
template <class T>
void bounded(const engine::Config& c, const char* key, T& out, double low, double high) {
  const std::string name = std::string("sdk.") + key;
  const double v = c.getDouble(name, double(out));
  if (v >= low && v <= high) {
    // Whole-number settings are checked as a double first, then read again with getInt, so a value
    // too large for an int is refused before any conversion.
    out = std::is_integral_v<T> ? c.getInt(name, out) : T(v);
    return;
  }
  engine::log::warning("config: " + name + " " + numberText(v) + " is refused: it should be " +
                       numberText(low) + " to " + numberText(high) + "; " +
                       numberText(double(out)) + " is kept");
}

}  // namespace

void DesktopSdkConfig::Read(const engine::Config& c) {
  auto text = [&](const char* key, std::string& out) { out = c.getString(std::string("sdk.") + key, out); };
  auto number = [&](const char* key, double& out, double high) { bounded(c, key, out, 0, high); };
  auto whole = [&](const char* key, int& out) { out = c.getInt(std::string("sdk.") + key, out); };
  text("prjid", prjid);
  text("appid", appid);
  text("lsn", lsn);
  text("imei", imei);
  text("packageName", packageName);
  text("deviceModel", deviceModel);
  whole("netState", netState);
  text("redPacketSwitch", redPacketSwitch);
  bounded(c, "videoLimitOpenNum", videoLimitOpenNum, 0, kMaxCount);
  number("adSeconds", adSeconds, kMaxAdSeconds);
  bounded(c, "adEcpm", adEcpm, 0, kMaxCount);
  number("cashReplyDelay", cashReplyDelay, kMaxReplyDelay);
  number("socialReplyDelay", socialReplyDelay, kMaxReplyDelay);
  text("wxOpenId", wxOpenId);
  text("wxNickName", wxNickName);
  text("wxHeadUrl", wxHeadUrl);
  text("wxAccessToken", wxAccessToken);
  text("privacyPolicyUrl", privacyPolicyUrl);
  // An empty path is left alone because the cash service takes it to mean its default tiers file.
  std::string tiers = c.getString("sdk.tiersFile", "");
  if (!tiers.empty()) tiersFile = tiers;
}

}  // namespace sandbox
