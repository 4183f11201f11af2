// The desktop SDK's record of calls and analytics events, and their JSON as
// the automation channel answers it, with token arguments masked.
#include "sandbox/desktop/DesktopSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Secrets.h"
#include "sandbox/desktop/AnalyticsLog.h"

namespace sandbox {

using engine::native::Arg;
using engine::native::ArgType;
using engine::native::Result;
using json = nlohmann::ordered_json;  // keeps attributes in the order they were sent

namespace {

// Decides by the key's name alone; the value is not looked at.
bool isTokenKey(const std::string& key) { return engine::isSecretName(key); }

// Positions of token arguments, masked wherever calls are shown.
bool isTokenArgument(const std::string& method, size_t index) {
  // Indices count from 0, so this is the second argument. A method that takes a token elsewhere
  // needs its own case here, or the token shows in callsJson.
  return index == 1 && (method == "netCashGetUserInfo" || method == "netCashBindWX" || method == "netCashWXLogin");
}

json argJson(const Arg& a) {
  switch (a.type()) {
    case ArgType::String: return a.asString();
    case ArgType::Int: return a.asInt();
    case ArgType::Float: return a.asFloat();
    case ArgType::Long: return a.asLong();
    case ArgType::Double: return a.asDouble();
    case ArgType::Bool: return a.asBool();
    case ArgType::Map: {
      // A null map is shown as null, an empty one as {}.
      if (!a.asMap()) return nullptr;
      json o = json::object();
      for (auto& [k, v] : *a.asMap()) o[k] = isTokenKey(k) ? std::string(engine::kMasked) : v;
      return o;
    }
  }
  return nullptr;
}

// A void result matches none of the three kinds and becomes null.
json resultJson(const Result& r) {
  if (auto b = r.ifBool()) return *b;
  if (auto i = r.ifInt()) return *i;
  if (auto s = r.ifString()) return *s;
  return nullptr;
}

json eventJson(const SdkEvent& e) {
  json j{{"event", e.event}};
  if (e.label) j["label"] = *e.label;
  if (e.attributes) {
    json o = json::object();
    for (auto& [k, v] : *e.attributes) o[k] = isTokenKey(k) ? std::string(engine::kMasked) : v;
    j["attributes"] = std::move(o);
  }
  return j;
}

}  // namespace

// since counts from the first call of the run, while kept() holds just the newest ones, so placeOf
// turns it into a place in that list.
std::string DesktopSdk::callsJson(size_t since) const {
  json a = json::array();
  const auto& kept = calls_.kept();
  for (size_t i = calls_.placeOf(since); i < kept.size(); ++i) {
    const auto& c = kept[i];
    json args = json::array();
    for (size_t k = 0; k < c.args.size(); ++k) {
      // Masking happens only as the JSON is made; calls_ keeps the real arguments. The json(...)
      // wrapper gives both branches one type.
      args.push_back(isTokenArgument(c.method, k) ? json(std::string(engine::kMasked)) : argJson(c.args[k]));
    }
    a.push_back({{"method", c.method}, {"args", std::move(args)}, {"result", resultJson(c.result)}});
  }
  return a.dump();
}

std::string DesktopSdk::eventsJson(size_t since) const {
  json a = json::array();
  const auto& kept = events_.kept();
  for (size_t i = events_.placeOf(since); i < kept.size(); ++i) a.push_back(eventJson(kept[i]));
  return a.dump();
}

void DesktopSdk::recordEvent(SdkEvent e) {
  // The log line must be made first, because the next line moves the event away. It goes through
  // eventJson, so the analytics log has secret attributes masked too.
  analytics_->append(eventJson(e).dump());
  events_.add(std::move(e));
}

}  // namespace sandbox
