/*
 * Plays four signed POST endpoints over one shared State, which the handlers and the public
 * methods reach under a single mutex. A request is counted, passes the fault switches, is decoded
 * and has its signature checked; only then does answer() change the stored balances, withdrawals
 * or events and build the reply. The reply is signed last, when answer() has named pieces to sign.
 * The server object can go before the handlers, since each of them shares ownership of the State.
 */
#include "sandbox/redpacket/RedPacketServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/codec/Base64.h"
#include "engine/codec/Json.h"
#include "engine/codec/Md5.h"
#include "engine/core/DateTime.h"
#include "sandbox/services/LoopbackHttp.h"

namespace sandbox {

using engine::codec::Json;
using Ordered = nlohmann::ordered_json;

namespace {

// The server's side of the protocol (the game's side is its own code: the
// sandbox plays a separate peer). Paths and signature pieces as the game
// sends them.
constexpr const char* kAmountPath = "/diamondtotalpoint/v4";
constexpr const char* kWithdrawPath = "/redpackwithdraw/v4";
constexpr const char* kConfigPath = "/redpackDraw/v1";
constexpr const char* kEventPath = "/eventpostpoint/v1";
constexpr int kSignError = 1001;

// Gives a field the text that goes into a signature: the integer 120 and the string "120" both
// read as 120, and a boolean as true or false. A missing field or a value of another type gives an
// empty string, which adds nothing to the digest.
std::string text(const Json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  return {};
}

// A missing or non-numeric field counts as 0; a fraction is cut, so 3.7 gives 3.
long long number(const Json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_number() ? it->get<long long>() : 0;
}

// lsn, appid, pid, imei of the request, then `pieces`, then the key.
std::string digest(const Json& request, const std::string& pieces, const std::string& key) {
  return engine::codec::md5Hex(text(request, "lsn") + text(request, "appid") + text(request, "pid") +
                               text(request, "imei") + pieces + key);
}

// The pieces each request kind signs after the device's identity.
std::string requestPieces(const std::string& path, const Json& r) {
  if (path == kAmountPath) return text(r, "redBalance") + text(r, "videoNums");
  if (path == kWithdrawPath) return text(r, "openid") + text(r, "accessToken") + text(r, "amount");
  if (path == kConfigPath) return text(r, "isNewUser");
  // Any path not named above is signed as an event report, so a new endpoint needs its own case
  // here and in answer().
  return text(r, "eventId") + text(r, "eventValue");
}

long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The server keeps its history in UTC.
std::string nowText() { return engine::DateTime::fromUtcMilliseconds(nowMs(), 0).toText(); }

struct History {
  std::string date, amount, desc;
};

}  // namespace

// Everything the handlers share. The mutex guards all of it, and the maps other than counts are
// keyed by the request's imei; counts is keyed by endpoint path.
struct RedPacketServer::State {
  RedPacketKeys keys;
  mutable std::mutex mutex;
  std::condition_variable released;
  Fault fault = Fault::None;
  int slowMs = 0;
  bool closing = false;
  std::uint64_t releaseGeneration = 0;
  std::map<std::string, Balance> balances;
  std::map<std::string, std::vector<History>> withdrawals;
  std::map<std::string, std::pair<std::string, std::string>> events;
  std::map<std::string, int> counts;

  // Waits out a held answer; false when the server is closing.
  bool hold(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds cap) {
    // A counter rather than a flag: a release frees the requests waiting at that moment, while a
    // later one remembers the new value and waits afresh. The wait gives up the mutex, so other
    // requests and setFault go on meanwhile. Running out the cap also returns true, and the
    // request is then answered.
    auto generation = releaseGeneration;
    released.wait_for(lock, cap, [&] { return closing || releaseGeneration != generation; });
    return !closing;
  }

  Json historyJson(const std::string& imei) const {
    Json list = Json::array();
    if (auto it = withdrawals.find(imei); it != withdrawals.end())
      for (auto& h : it->second) list.push_back({{"date", h.date}, {"amount", h.amount}, {"desc", h.desc}});
    return list;
  }

  // The reply to a verified request (error 0), with the pieces its
  // signature covers in *signed.
  Ordered answer(const std::string& path, const Json& r, std::string* signedPieces) {
    Ordered reply;
    reply["error"] = 0;
    reply["errmsg"] = "";
    reply["msg"] = "ok";
    const std::string imei = text(r, "imei");
    if (path == kAmountPath) {
      Balance& b = balances[imei];
      b.redBalance = int(number(r, "redBalance"));
      // Reports of 50, 80 and 30 leave redBalance 30, maxBalance 80 and reports 3, and the signed
      // pieces are then "3080".
      b.maxBalance = std::max(b.maxBalance, b.redBalance);
      ++b.reports;
      reply["redBalance"] = b.redBalance;
      reply["maxBalance"] = b.maxBalance;
      *signedPieces = std::to_string(b.redBalance) + std::to_string(b.maxBalance);
    } else if (path == kWithdrawPath) {
      // Without an openid nothing enters the history, but the reply still lists the earlier
      // withdrawals. This reply names no signed pieces, so it goes out without a sign.
      if (text(r, "openid").empty()) {
        reply["error"] = 2;
        reply["errmsg"] = "未绑定微信";
      } else {
        withdrawals[imei].push_back({nowText(), text(r, "amount"), "提现成功"});
      }
      reply["withdrawHistory"] = historyJson(imei);
    } else if (path == kConfigPath) {
      bool isNew = text(r, "isNewUser") == "true";
      Ordered data;
      // Kept as text because these same digits are the piece the signature covers.
      data["timestamp"] = std::to_string(nowMs());
      data["loginDays"] = 1;
      data["descriptionUrl"] = "";
      data["withdrawActivity"] = Json::array({
          {{"type", 1}, {"amount", 0.3}, {"boundNum", 0}, {"isComplete", isNew}, {"desc", "新人专享"}},
          {{"type", 2}, {"amount", 5}, {"boundNum", 100}, {"isComplete", false}, {"desc", "累计过关100关"}},
      });
      data["withdrawHistory"] = historyJson(imei);
      *signedPieces = data["timestamp"].get<std::string>();
      reply["data"] = data;
    } else {
      events[imei] = {text(r, "eventId"), text(r, "eventValue")};
    }
    return reply;
  }

  void handle(const std::string& path, const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex);
    ++counts[path];
    // The fault is read again after each wait, since it may have changed while the mutex was free:
    // a silent request let go by releaseHeld() finds None and gets its normal answer. When the
    // server is closing, the handler returns without filling in a response.
    if (fault == Fault::Silent && !hold(lock, std::chrono::minutes(5))) return;
    if (fault == Fault::Slow && !hold(lock, std::chrono::milliseconds(slowMs))) return;
    if (fault == Fault::HttpError) {
      res.status = 500;
      res.set_content("internal error", "text/plain");
      return;
    }
    if (fault == Fault::Malformed) {
      res.set_content("<html>busy</html>", "text/html");
      return;
    }
    auto decoded = engine::codec::base64Decode(req.body);
    auto request = decoded ? engine::codec::parseJson(*decoded) : std::nullopt;
    if (!request || !request->is_object()) {
      res.status = 400;
      res.set_content(R"({"error":400,"errmsg":"bad request","msg":""})", "application/json");
      return;
    }
    // Checked before answer(), so a request with a wrong signature leaves balances, history and
    // events untouched.
    if (text(*request, "sign") != digest(*request, requestPieces(path, *request), keys.requestKey)) {
      Ordered bad{{"error", kSignError}, {"errmsg", "sign error"}, {"msg", ""}};
      res.set_content(bad.dump(), "application/json");
      return;
    }
    std::string pieces;
    Ordered reply = answer(path, *request, &pieces);
    // Replaces only the error fields: the request has already taken effect in answer(), and a
    // reply with signed pieces still gets its sign.
    if (fault == Fault::Error) {
      reply["error"] = 500;
      reply["errmsg"] = "server busy";
      reply["msg"] = "try again later";
    }
    // Replies to withdrawals and events leave pieces empty and carry no sign. The digest repeats
    // the request's lsn, appid, pid and imei ahead of the pieces, which ties the reply to that
    // request.
    if (!pieces.empty() && fault != Fault::Unsigned) {
      std::string key = fault == Fault::WrongSign ? keys.responseKey + "x" : keys.responseKey;
      std::string sign = digest(*request, pieces, key);
      // The configuration reply carries its sign inside data, beside the timestamp it covers.
      if (path == kConfigPath) reply["data"]["sign"] = sign;
      else reply["sign"] = sign;
    }
    // The replace handler turns invalid UTF-8 into a replacement character, where the default
    // would throw.
    res.set_content(reply.dump(-1, ' ', false, Ordered::error_handler_t::replace), "application/json");
  }
};

std::optional<RedPacketServer::Fault> RedPacketServer::FaultNamed(const std::string& name) {
  static const std::map<std::string, Fault> names{
      {"none", Fault::None},           {"unsigned", Fault::Unsigned}, {"wrongSign", Fault::WrongSign},
      {"error", Fault::Error},         {"httpError", Fault::HttpError}, {"slow", Fault::Slow},
      {"malformed", Fault::Malformed}, {"silent", Fault::Silent}};
  auto it = names.find(name);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

RedPacketServer::RedPacketServer(LoopbackHttp& http, RedPacketKeys keys) : state_(std::make_shared<State>()) {
  state_->keys = std::move(keys);
  for (const char* path : {kAmountPath, kWithdrawPath, kConfigPath, kEventPath}) {
    // Captures the shared state and not this, so a handler still running after the destructor has
    // valid data.
    http.server().Post(path, [state = state_, p = std::string(path)](const httplib::Request& req,
                                                                     httplib::Response& res) {
      state->handle(p, req, res);
    });
  }
}

RedPacketServer::~RedPacketServer() {
  {
    // Set under the mutex, so that no waiting handler can miss the change between testing its
    // condition and going to sleep. Later holds return at once.
    std::lock_guard lock(state_->mutex);
    state_->closing = true;
  }
  state_->released.notify_all();
}

void RedPacketServer::setFault(Fault fault, int slowMs) {
  std::lock_guard lock(state_->mutex);
  state_->fault = fault;
  state_->slowMs = slowMs;
}

void RedPacketServer::releaseHeld() {
  {
    // The count and the fault change under one lock; a freed request therefore never sees the old
    // fault.
    std::lock_guard lock(state_->mutex);
    ++state_->releaseGeneration;
    state_->fault = Fault::None;
  }
  state_->released.notify_all();
}

// Looks up with find, so asking about an unknown device adds no entry; the result is a copy that
// later reports do not change.
std::optional<RedPacketServer::Balance> RedPacketServer::balanceOf(const std::string& imei) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->balances.find(imei);
  if (it == state_->balances.end()) return std::nullopt;
  return it->second;
}

int RedPacketServer::requestCount(const std::string& path) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->counts.find(path);
  return it == state_->counts.end() ? 0 : it->second;
}

std::optional<std::pair<std::string, std::string>> RedPacketServer::lastEvent(const std::string& imei) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->events.find(imei);
  if (it == state_->events.end()) return std::nullopt;
  return it->second;
}

}  // namespace sandbox
