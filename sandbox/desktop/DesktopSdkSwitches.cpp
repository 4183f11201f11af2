// The desktop SDK's switches changed at run time: the network state, the
// red-packet switch, each ad position's outcome and the cash service's
// faults, set one by one or from one JSON request that changes nothing when
// any of it is bad.
#include "sandbox/desktop/DesktopSdk.h"

#include <cstdint>
#include <limits>

#include "engine/codec/Json.h"
#include "engine/core/Log.h"

namespace sandbox {

namespace {

// A whole number that an int holds (2147483648 does not).
bool isInt(const engine::codec::Json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  const auto n = v.get<std::int64_t>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// A late cash answer comes after the game's own time-outs, within an hour
// ("never" holds it for good).
constexpr double kMaxLateSeconds = 3600;

}  // namespace

bool DesktopSdk::applySwitches(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::string why;
  auto parsed = engine::codec::parseJson(text, &why);
  if (!parsed) return fail("switches are not readable JSON: " + why);
  if (!parsed->is_object()) return fail("switches must be a JSON object");
  const engine::codec::Json& j = *parsed;
  for (auto& [key, v] : j.items())
    if (key != "network" && key != "redpacket" && key != "ad" && key != "cash")
      return fail("unknown switch \"" + key + "\" (known: network, redpacket, ad, cash)");
  // Check everything first so that a bad request changes nothing.
  std::optional<int> net;
  std::optional<std::string> red;
  std::map<std::string, AdSetting> ads;
  if (auto it = j.find("network"); it != j.end()) {
    if (it->is_boolean()) net = it->get<bool>() ? 1 : 0;
    else if (isInt(*it)) net = it->get<int>();
    else return fail("network must be a bool or an int");
  }
  if (auto it = j.find("redpacket"); it != j.end()) {
    if (it->is_boolean()) red = it->get<bool>() ? "1" : "0";
    else if (it->is_string()) red = it->get<std::string>();
    else if (isInt(*it)) red = std::to_string(it->get<int>());
    else return fail("redpacket must be a bool, an int or a text");
  }
  if (auto it = j.find("ad"); it != j.end()) {
    if (!it->is_object()) return fail("ad must map positions to outcomes");
    for (auto& [pos, v] : it->items()) {
      std::string o = v.is_string() ? v.get<std::string>() : "";
      if (o == "success") ads[pos] = {true, true};
      else if (o == "fail") ads[pos] = {true, false};
      else if (o == "notready") ads[pos] = {false, true};
      else return fail("ad outcome of " + pos + " must be success, fail or notready");
    }
  }
  // Cash faults: {"fail": {action: count}, "garble": {action: count},
  // "never": {action: bool}, "late": {action: seconds}, "delay": seconds}.
  std::map<std::string, int> fails;
  std::map<std::string, int> garbles;
  std::map<std::string, bool> nevers;
  std::map<std::string, double> lates;
  std::optional<double> delay;
  if (auto it = j.find("cash"); it != j.end()) {
    if (!it->is_object()) return fail("cash must be an object");
    for (auto& [key, v] : it->items()) {
      if (key == "delay") {
        if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= DesktopSdkConfig::kMaxReplyDelay))
          return fail("cash.delay must be 0 to 60 seconds");
        delay = v.get<double>();
        continue;
      }
      if (!v.is_object()) return fail("cash." + key + " must map actions to values");
      for (auto& [action, x] : v.items()) {
        if (key == "fail" && isInt(x) && x.get<int>() >= 0) fails[action] = x.get<int>();
        else if (key == "garble" && isInt(x) && x.get<int>() >= 0) garbles[action] = x.get<int>();
        else if (key == "never" && x.is_boolean()) nevers[action] = x.get<bool>();
        else if (key == "late" && x.is_number() && x.get<double>() >= 0 && x.get<double>() <= kMaxLateSeconds)
          lates[action] = x.get<double>();
        else return fail("cash." + key + "." + action + " has a bad value");
      }
    }
  }
  for (auto& [a, n] : fails) cashFailures_[a] = n;
  for (auto& [a, n] : garbles) cashGarbled_[a] = n;
  for (auto& [a, b] : nevers) cashSilent_[a] = b;
  for (auto& [a, d] : lates) cashExtraDelay_[a] = d;
  if (delay) config_.cashReplyDelay = *delay;
  if (net) config_.netState = *net;
  if (red) config_.redPacketSwitch = *red;
  for (auto& [pos, s] : ads) {
    if (pos == "*") defaultAd_ = s;
    else ads_[pos] = s;
  }
  engine::log::info("desktop SDK: switches now " + describeSwitches());
  return true;
}

std::string DesktopSdk::describeSwitches() const {
  return "network " + std::to_string(config_.netState) + ", redpacket " + config_.redPacketSwitch;
}

void DesktopSdk::failNextCashCalls(const std::string& action, int count) { cashFailures_[action] = count; }
void DesktopSdk::garbleNextCashReplies(const std::string& action, int count) { cashGarbled_[action] = count; }
void DesktopSdk::setCashNeverAnswers(const std::string& action, bool never) { cashSilent_[action] = never; }
void DesktopSdk::setCashExtraDelay(const std::string& action, double seconds) { cashExtraDelay_[action] = seconds; }

}  // namespace sandbox
