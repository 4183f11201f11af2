// The desktop SDK's core: the bridge's entry points, the typed dispatch of
// every call to its method (recorded with its result), and the messages it
// holds back until their moment of game time. The method families, the
// switches and the record live in the DesktopSdk*.cpp files beside it.
#include "sandbox/desktop/DesktopSdk.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "sandbox/cash/CashService.h"
#include "sandbox/desktop/AnalyticsLog.h"

namespace sandbox {

using engine::native::Args;
using engine::native::ArgType;
using engine::native::Result;
using engine::native::ResultKind;

namespace {

std::string signatureText(std::string_view method, const Args& args) {
  std::string s(method);
  s += "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s += ",";
    s += engine::native::argTypeName(args[i].type());
  }
  return s + ")";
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

void DesktopSdk::add(const char* name, std::vector<std::vector<ArgType>> signatures, ResultKind result,
                     std::function<Result(const Args&)> run) {
  methods_[name] = {std::move(signatures), result, std::move(run)};
}

void DesktopSdk::registerMethods() {
  registerAdMethods();
  registerDeviceMethods();
  registerCashMethods();
  registerSocialMethods();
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
  endFinishedAds();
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

}  // namespace sandbox
