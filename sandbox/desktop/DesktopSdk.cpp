#include "sandbox/desktop/DesktopSdk.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Secrets.h"
#include "sandbox/cash/CashService.h"
#include "sandbox/desktop/AnalyticsLog.h"
#include "sandbox/desktop/OpenInBrowser.h"

namespace sandbox {

using engine::native::Arg;
using engine::native::Args;
using engine::native::ArgType;
using engine::native::Result;
using engine::native::ResultKind;
using json = nlohmann::ordered_json;  // keeps attributes in the order they were sent

namespace {

// A whole number that an int holds (2147483648 does not).
bool isInt(const engine::codec::Json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  const auto n = v.get<std::int64_t>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}
constexpr ArgType S = ArgType::String, I = ArgType::Int, F = ArgType::Float, B = ArgType::Bool,
                  M = ArgType::Map, D = ArgType::Double;

const char* const kAdReceiver = "ADManager";
const char* const kCashReceiver = "NetCashManager";
const char* const kSocialReceiver = "SocialManager";
const char* const kXyxReceiver = "XyxManager";

std::string signatureText(std::string_view method, const Args& args) {
  std::string s(method);
  s += "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s += ",";
    s += engine::native::argTypeName(args[i].type());
  }
  return s + ")";
}

// A late cash answer comes after the game's own time-outs, within an hour
// ("never" holds it for good).
constexpr double kMaxLateSeconds = 3600;

bool isTokenKey(const std::string& key) { return engine::isSecretName(key); }

// Positions of token arguments, masked wherever calls are shown.
bool isTokenArgument(const std::string& method, size_t index) {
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
      if (!a.asMap()) return nullptr;
      json o = json::object();
      for (auto& [k, v] : *a.asMap()) o[k] = isTokenKey(k) ? std::string(engine::kMasked) : v;
      return o;
    }
  }
  return nullptr;
}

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

std::string failureReply(const std::string& message) {
  return json{{"code", 500}, {"message", message}, {"data", json::object()}}.dump();
}
}  // namespace

struct DesktopSdk::Method {
  std::vector<std::vector<ArgType>> signatures;
  ResultKind result = ResultKind::Void;
  std::function<Result(const Args&)> run;
};

DesktopSdk::DesktopSdk(DesktopSdkConfig config)
    : config_(std::move(config)), calls_(config_.keptRecords), events_(config_.keptRecords) {
  analytics_ = std::make_unique<AnalyticsLog>(config_.dataDir);
  registerMethods();
}

DesktopSdk::~DesktopSdk() = default;

bool DesktopSdk::findBridgeClass(std::string_view javaClassName) {
  return config_.hasBridgeClass && javaClassName == "com.tessera.game.AndroidBridge";
}

bool DesktopSdk::hasCurrentActivity() { return config_.hasActivity; }

Result DesktopSdk::callStatic(std::string_view method, const Args& args, ResultKind expect) {
  return dispatch(method, args, expect, false);
}

// The activity offers the same methods as the bridge class.
Result DesktopSdk::callActivity(std::string_view method, const Args& args, ResultKind expect) {
  return dispatch(method, args, expect, true);
}

void DesktopSdk::setMessageSink(engine::native::MessageSink sink) { sink_ = std::move(sink); }

Result DesktopSdk::dispatch(std::string_view name, const Args& args, ResultKind expect, bool onActivity) {
  std::string method(name);
  auto it = methods_.find(method);
  bool typed = it != methods_.end() && it->second.result == expect &&
               std::any_of(it->second.signatures.begin(), it->second.signatures.end(), [&](const auto& sig) {
                 if (sig.size() != args.size()) return false;
                 for (size_t i = 0; i < sig.size(); ++i)
                   if (sig[i] != args[i].type()) return false;
                 return true;
               });
  if (!typed) {
    calls_.add({method, args, {}, onActivity});
    std::string what = "NoSuchMethodError: " + signatureText(method, args) + " -> " +
                       engine::native::resultKindName(expect);
    engine::log::error("desktop SDK: " + what);
    throw engine::native::NativeCallError(what);
  }
  // Found again by its index: the method may make calls of its own.
  const size_t index = calls_.count();
  calls_.add({method, args, {}, onActivity});
  Result r = it->second.run(args);
  if (SdkCall* call = calls_.find(index)) call->result = r;
  return r;
}

void DesktopSdk::send(double delay, std::string receiver, std::string method, std::string message) {
  pending_.push_back({now_ + std::max(0.0, delay), {std::move(receiver), std::move(method), std::move(message)}});
}

void DesktopSdk::poll(double gameTime) {
  if (gameTime < now_) {
    // A new run's clock starts again from 0 (the SDK lives on, as a phone's
    // does across the game's restarts): what waits keeps its delay.
    const double shift = gameTime - now_;
    for (Pending& p : pending_) p.due += shift;
    for (FullScreenAd& a : playing_) a.from += shift, a.until += shift;
    for (AdNotice& n : notices_) n.until += shift;
  }
  now_ = gameTime;
  std::erase_if(notices_, [&](const AdNotice& n) { return n.until <= now_; });
  // Full-screen stand-ins whose time is up answer with their outcome.
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (it->until > now_ + 1e-9) {
      ++it;
      continue;
    }
    std::string pos = it->position;
    it = playing_.erase(it);
    bool ok = adSetting(pos).success;
    std::string msg = pos + (ok ? "#true#" + std::to_string(config_.adEcpm) : std::string("#false#0")) +
                      "#desktop_" + pos + "#desktop#video";
    send(0, kAdReceiver, "VideoCallBack", msg);
  }
  if (!sink_) return;
  std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  while (!pending_.empty() && pending_.front().due <= now_ + 1e-9) {
    auto m = std::move(pending_.front().message);
    pending_.erase(pending_.begin());
    sink_(std::move(m));
  }
}

double DesktopSdk::nextDue() const {
  double best = std::numeric_limits<double>::infinity();
  for (const auto& p : pending_) best = std::min(best, p.due);
  for (const auto& ad : playing_) best = std::min(best, ad.until);
  return best;
}

std::string DesktopSdk::callsJson(size_t since) const {
  json a = json::array();
  const auto& kept = calls_.kept();
  for (size_t i = calls_.placeOf(since); i < kept.size(); ++i) {
    const auto& c = kept[i];
    json args = json::array();
    for (size_t k = 0; k < c.args.size(); ++k) {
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
  analytics_->append(eventJson(e).dump());
  events_.add(std::move(e));
}

AdSetting DesktopSdk::adSetting(const std::string& position) const {
  auto it = ads_.find(position);
  return it == ads_.end() ? defaultAd_ : it->second;
}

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

CashService& DesktopSdk::cash() {
  if (!cash_) {
    std::string error;
    auto file = config_.tiersFile.empty() ? CashTiers::DefaultFile() : config_.tiersFile;
    auto tiers = CashTiers::Load(file, &error);
    if (!tiers) {
      engine::log::error("desktop SDK: withdrawal tiers not loaded (" + error + "); the server offers none");
      tiers = CashTiers{};
    }
    auto dbFile = config_.dataDir.empty() ? std::filesystem::path(":memory:")
                                          : config_.dataDir / CashService::DbFileName();
    cash_ = std::make_unique<CashService>(dbFile, std::move(*tiers), config_.imei);
  }
  return *cash_;
}

void DesktopSdk::cashCall(const std::string& action, const std::function<std::pair<bool, std::string>()>& op) {
  if (cashSilent_[action]) {
    engine::log::info("desktop SDK: " + action + " is set to never answer");
    return;
  }
  double delay = config_.cashReplyDelay + cashExtraDelay_[action];
  if (int& left = cashFailures_[action]; left > 0) {
    --left;
    send(delay, kCashReceiver, "GetNetCashInfoCallBack", "1#" + action + "#" + failureReply("服务器繁忙，请稍后再试"));
    return;
  }
  std::pair<bool, std::string> reply;
  try {
    reply = op();
  } catch (const std::exception& e) {
    engine::log::error(std::string("desktop SDK: cash service failed: ") + e.what());
    reply = {false, failureReply("服务器繁忙，请稍后再试")};
  }
  if (int& left = cashGarbled_[action]; left > 0) {
    // The server did its work but its answer arrives cut short.
    --left;
    reply.second.resize(reply.second.size() / 2);
    engine::log::info("desktop SDK: the reply to " + action + " is cut short");
  }
  send(delay, kCashReceiver, "GetNetCashInfoCallBack", (reply.first ? "0#" : "1#") + action + "#" + reply.second);
}

void DesktopSdk::openFullScreen(const std::string& position) {
  if (!adSetting(position).ready) {
    // Opened without a loaded ad: the SDK answers a failure at once.
    noteNotReady(position);
    send(0, kAdReceiver, "VideoCallBack", position + "#false#0");
    return;
  }
  playing_.push_back({position, now_, now_ + config_.adSeconds});
}

void DesktopSdk::noteNotReady(const std::string& position) {
  constexpr double kNoticeSeconds = 2;
  std::erase_if(notices_, [&](const AdNotice& n) { return n.position == position; });
  notices_.push_back({position, now_ + kNoticeSeconds});
}

std::vector<AdNotice> DesktopSdk::notReadyNotices() const {
  std::vector<AdNotice> out;
  for (const auto& n : notices_)
    if (n.until > now_) out.push_back(n);
  return out;
}

void DesktopSdk::openPage(const std::string& url, const std::string& title) {
  pages_.push_back(url);
  if (!config_.openPagesInBrowser) {
    engine::log::info("desktop SDK: page " + title + " " + url + " (no browser in this run)");
    return;
  }
  // The address is passed as one argument vector entry: no shell involved.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    engine::log::warning("desktop SDK: not opening a non-web address " + url);
    return;
  }
  engine::log::info("desktop SDK: opening " + url);
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    openInBrowser(url);
  }
}

std::vector<ShownAd> DesktopSdk::shownAds() const {
  std::vector<ShownAd> out;
  for (auto& p : playing_) out.push_back({ShownAd::FullScreen, p.position, 0, 0, 0, 0, p.from, p.until});
  out.insert(out.end(), boxes_.begin(), boxes_.end());
  return out;
}

void DesktopSdk::registerMethods() {
  auto add = [this](const char* name, std::vector<std::vector<ArgType>> sigs, ResultKind kind,
                    std::function<Result(const Args&)> fn) { methods_[name] = {std::move(sigs), kind, std::move(fn)}; };
  const auto V = ResultKind::Void;

  // Advertising.
  add("openAd", {{S}}, V, [this](const Args& a) {
    const std::string& pos = a[0].asString();
    ++adsOpened_[pos];
    if (pos == "banner") {
      std::erase_if(boxes_, [&](const ShownAd& s) { return s.position == pos; });
      boxes_.push_back({ShownAd::Banner, pos});
    } else {
      openFullScreen(pos);
    }
    return Result();
  });
  add("openYsAd", {{S, I, I, I, I}, {S, I, I, I, I, I}}, V, [this](const Args& a) {
    const std::string& pos = a[0].asString();
    std::erase_if(boxes_, [&](const ShownAd& s) { return s.position == pos; });
    if (adSetting(pos).ready) {
      boxes_.push_back({ShownAd::NativeBox, pos, a[3].asInt(), a[4].asInt(), a[1].asInt(), a[2].asInt()});
    }
    return Result();
  });
  add("closeAd", {{S}}, V, [this](const Args& a) {
    const std::string& pos = a[0].asString();
    std::erase_if(boxes_, [&](const ShownAd& s) { return s.position == pos; });
    return Result();
  });
  add("isAdReady", {{S}}, ResultKind::Bool, [this](const Args& a) {
    const bool ready = adSetting(a[0].asString()).ready;
    if (!ready) noteNotReady(a[0].asString());
    return Result(ready);
  });
  add("isAdBeOpenInLevel", {{S, I}}, ResultKind::Bool, [](const Args&) { return Result(true); });
  add("getAdPositionParam", {{S, S}}, ResultKind::String, [](const Args&) { return Result(""); });
  add("isAdTypeExist", {{S}}, ResultKind::Bool, [](const Args&) { return Result(true); });
  add("getVideoLimitOpenNum", {{}}, ResultKind::Int,
      [this](const Args&) { return Result(std::int32_t(config_.videoLimitOpenNum)); });

  // Device values, switches and pages.
  add("getPrjid", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.prjid); });
  add("getAppid", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.appid); });
  add("getLsn", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.lsn); });
  add("getImei", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.imei); });
  add("getPackageName", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.packageName); });
  add("getDeviceModel", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.deviceModel); });
  add("getNetState", {{}}, ResultKind::Int, [this](const Args&) { return Result(std::int32_t(config_.netState)); });
  add("getCustomSwitch", {{S}}, ResultKind::String, [this](const Args& a) {
    return Result(a[0].asString() == "redpacket" ? config_.redPacketSwitch : std::string());
  });
  add("openPrivacyPolicy", {{}}, V, [this](const Args&) {
    openPage(config_.privacyPolicyUrl, "隐私政策");
    return Result();
  });
  add("openDialogWeb", {{S, S}}, V, [this](const Args& a) {
    openPage(a[0].asString(), a[1].asString());
    return Result();
  });

  // Cash account service.
  add("netCashLogin", {{}}, V, [this](const Args&) {
    cashCall(CashAction::GuestLogin, [this] {
      auto r = cash().GuestLogin();
      return std::pair{r.ok, r.desc};
    });
    return Result();
  });
  add("netCashGetUserInfo", {{S, S}}, V, [this](const Args& a) {
    cashCall(CashAction::GetUser, [&] {
      auto r = cash().GetUser(a[0].asString(), a[1].asString());
      return std::pair{r.ok, r.desc};
    });
    return Result();
  });
  add("netCashBindWX", {{S, S, S, S}}, V, [this](const Args& a) {
    cashCall(CashAction::BindWx, [&] {
      auto r = cash().BindWX(a[0].asString(), a[1].asString(), a[2].asString(), a[3].asString());
      return std::pair{r.ok, r.desc};
    });
    return Result();
  });
  add("netCashGetRecordRequire", {{S}}, V, [this](const Args& a) {
    cashCall(CashAction::RecordRequire, [&] {
      auto r = cash().RecordRequire(a[0].asString());
      return std::pair{r.ok, r.desc};
    });
    return Result();
  });
  add("netCashGetWithDrawConfig", {{}}, V, [this](const Args&) {
    cashCall(CashAction::GetWithdrawConfig, [this] {
      auto r = cash().WithDrawConfig();
      return std::pair{r.ok, r.desc};
    });
    return Result();
  });
  add("netCashGetRequireWithDraw", {{S, S, F}}, V, [this](const Args& a) {
    cashCall(CashAction::RequireWithdraw, [&] {
      auto r = cash().RequireWithDraw(a[0].asString(), a[1].asString(), a[2].asFloat());
      return std::pair{r.ok, r.desc};
    });
    return Result();
  });
  // Cash operations the game does not use: the desktop server has none of them.
  auto unsupported = [this](const char* action) {
    return [this, action](const Args&) {
      send(config_.cashReplyDelay, kCashReceiver, "GetNetCashInfoCallBack",
           std::string("1#") + action + "#" + failureReply("桌面版不支持此功能"));
      return Result();
    };
  };
  add("netCashEnterWallet", {{}}, V, unsupported("wallet"));
  add("netCashQuickAward", {{I, S}}, V, unsupported("quick_award_common"));
  add("netCashWithdraw", {{I, F}}, V, unsupported("withdraw"));
  add("netCashWXLogin", {{S, S, S, S}}, V, unsupported("wx_login"));
  add("netCashGetPigglyInfo", {{}}, V, unsupported("piggly"));
  add("netCashGetPiggly", {{}}, V, unsupported("get_piggly"));

  // Exit dialog: the desktop has none of its own.
  add("isSupportExit", {{}}, ResultKind::Bool, [](const Args&) { return Result(false); });
  add("openExitGame", {{}}, V, [](const Args&) {
    engine::log::info("desktop SDK: no exit dialog of its own");
    return Result();
  });

  // WeChat.
  add("getUserInfo", {{I}}, V, [this](const Args&) {
    json user{{"openid", config_.wxOpenId},
              {"accesstoken", config_.wxAccessToken},
              {"nickname", config_.wxNickName},
              {"headimgUrl", config_.wxHeadUrl}};
    send(config_.socialReplyDelay, kSocialReceiver, "GetUserInfoCallBack", user.dump() + "#true");
    return Result();
  });
  add("login", {{I}}, V, [this](const Args&) {
    send(config_.socialReplyDelay, kSocialReceiver, "LoginCallBack", "true");
    return Result();
  });
  add("share", {{M}}, V, [](const Args&) { return Result(); });

  // Analytics.
  add("TJCustomEvent", {{S}, {S, S}, {S, M}}, V, [this](const Args& a) {
    SdkEvent e{a[0].asString(), std::nullopt, std::nullopt};
    if (a.size() == 2 && a[1].type() == ArgType::String) e.label = a[1].asString();
    if (a.size() == 2 && a[1].type() == ArgType::Map) e.attributes = a[1].asMap().value_or(engine::native::StringMap{});
    recordEvent(std::move(e));
    return Result();
  });
  add("TJEventValue", {{S, M, I}}, V, [this](const Args& a) {
    recordEvent({a[0].asString(), std::nullopt, a[1].asMap().value_or(engine::native::StringMap{})});
    return Result();
  });
  auto quiet = [](const Args&) { return Result(); };
  add("startLevel", {{S}}, V, quiet);
  add("finishLevel", {{S, S}}, V, quiet);
  add("failLevel", {{S, S}}, V, quiet);
  add("TJPay", {{D, D, I}}, V, quiet);
  add("TJPayAndBuy", {{D, S, I, D, I}}, V, quiet);
  add("onPageStart", {{S}}, V, quiet);
  add("onPageEnd", {{S}}, V, quiet);

  // Cross-promotion: reports are recorded; the data is the configured sample
  // list, answered once the game has asked for it.
  add("exposure", {{S, S}}, V, quiet);
  add("xyxAdClickExposure", {{B, S}}, V, quiet);
  add("openMiniProgram", {{S, S}}, V, quiet);
  add("downloadApp", {{S}}, V, quiet);
  add("getXyxConfigString", {{}}, ResultKind::String, [this](const Args&) {
    bool ready = xyxFetched_ || config_.xyxReadyAtStart;
    return Result(ready ? config_.xyxConfig : std::string());
  });
  add("requestXyxConfig", {{S}}, V, [this](const Args&) {
    xyxFetched_ = !config_.xyxConfig.empty();
    send(config_.socialReplyDelay, kXyxReceiver, "GetPushInfoCallBack", xyxFetched_ ? "true" : "false");
    return Result();
  });
}

}  // namespace sandbox
