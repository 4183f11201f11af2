// The desktop SDK's cash account service: its methods answered by the
// sandbox's cash server after the set reply delay, and the faults a test or
// the switches ask for (failed calls, cut-short replies, silence, late answers).
#include "sandbox/desktop/DesktopSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sandbox/cash/CashService.h"
#include "sandbox/desktop/DesktopSdkSignatures.h"

namespace sandbox {

using engine::native::Args;
using engine::native::Result;
using json = nlohmann::ordered_json;
using namespace sdk_signature;

namespace {

// Name of the game object that each cash reply in this file is sent to, whatever its outcome.
const char* const kCashReceiver = "NetCashManager";

// Failure body with the same three keys each time; data is an empty object rather than null.
std::string failureReply(const std::string& message) {
  return json{{"code", 500}, {"message", message}, {"data", json::object()}}.dump();
}

}  // namespace

// Makes the cash service on first use, so a run that never asks for cash loads no tiers and opens
// no database. The operations given to cashCall call this inside its try block: if construction
// throws, the game gets a failure reply, cash_ stays null and the next call tries again. Tiers
// that fail to load do not stop the service, which then starts with an empty set.
CashService& DesktopSdk::cash() {
  if (!cash_) {
    std::string error;
    auto file = config_.tiersFile.empty() ? CashTiers::DefaultFile() : config_.tiersFile;
    auto tiers = CashTiers::Load(file, &error);
    if (!tiers) {
      engine::log::error("desktop SDK: withdrawal tiers not loaded (" + error + "); the server offers none");
      tiers = CashTiers{};
    }
    // With no data folder the accounts live in SQLite's in-memory database and are gone when the
    // run ends.
    auto dbFile = config_.dataDir.empty() ? std::filesystem::path(":memory:")
                                          : config_.dataDir / CashService::DbFileName();
    cash_ = std::make_unique<CashService>(dbFile, std::move(*tiers), config_.imei);
  }
  return *cash_;
}

// Runs one cash operation and queues its answer as status#action#body, where status 0 is success
// and 1 failure. The faults are tried in a fixed order: silence, counted failure, the operation
// itself, then a cut reply. An earlier fault returns before a later one's counter is touched, so a
// silent action uses up no failures.
void DesktopSdk::cashCall(const std::string& action, const std::function<std::pair<bool, std::string>()>& op) {
  if (cashSilent_[action]) {
    engine::log::info("desktop SDK: " + action + " is set to never answer");
    return;
  }
  double delay = config_.cashReplyDelay + cashExtraDelay_[action];
  // The reference reaches into the map, so the decrement lasts: a count of 2 fails two calls and
  // the third runs. op is not run here, so a failed call leaves the accounts as they were.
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
  // Counted only for calls that got as far as op, including those where it failed or threw.
  if (int& left = cashGarbled_[action]; left > 0) {
    // The server did its work but its answer arrives cut short.
    --left;
    // Only the body is halved: 101 bytes become 50, possibly ending inside a multi-byte character.
    // The status and action are added afterwards and arrive whole.
    reply.second.resize(reply.second.size() / 2);
    engine::log::info("desktop SDK: the reply to " + action + " is cut short");
  }
  send(delay, kCashReceiver, "GetNetCashInfoCallBack", (reply.first ? "0#" : "1#") + action + "#" + reply.second);
}

void DesktopSdk::registerCashMethods() {
  add("netCashLogin", {{}}, V, [this](const Args&) {
    cashCall(CashAction::GuestLogin, [this] {
      auto r = cash().GuestLogin();
      return std::pair{r.ok, r.desc};
    });
    return Result();
  });
  add("netCashGetUserInfo", {{S, S}}, V, [this](const Args& a) {
    // Capturing the arguments by reference works because cashCall runs op before it returns; only
    // the reply is delayed. An op kept for later would need copies.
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
    // The action is captured by value because the outer call has ended by the time the handler
    // runs. The reply goes straight to send, so the per-action faults and extra delays of cashCall
    // do not apply to these methods.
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
}

}  // namespace sandbox
