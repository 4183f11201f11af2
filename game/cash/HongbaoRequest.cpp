/*
 * Builds, signs and serialises the four kinds of red-packet request. The constructor takes the
 * device identity from the SDK, the caller fills in the kind's own fields, and CalcSign must then
 * run before ToJson, which writes the sign field as it stands. A field changed after signing
 * leaves the signature stale.
 */
#include "game/cash/HongbaoRequest.h"

#include <nlohmann/json.hpp>

#include "game/cash/Encoder.h"
#include "game/cash/HongbaoSender.h"
#include "game/cash/HongbaoServer.h"
#include "game/sdk/core/CoreManager.h"

namespace {

using Ordered = nlohmann::ordered_json;

constexpr const char* kUtf8 = "UTF-8";

// The ordered JSON type keeps insertion order; the library's default type would sort the members
// by name.
Ordered commonMembers(const HongbaoRequest& r) {
  Ordered j;
  j["pid"] = r.pid;
  j["lsn"] = r.lsn;
  j["appid"] = r.appid;
  j["imei"] = r.imei;
  return j;
}

// SDK values are not checked text: a broken UTF-8 byte is replaced, never
// a reason for the request to fail.
std::string dumpCompact(const Ordered& j) { return j.dump(-1, ' ', false, Ordered::error_handler_t::replace); }

}  // namespace

// Without a live SDK the fields stay empty, which BalanceReport uses as its cue to fill in the
// remembered identity.
HongbaoRequest::HongbaoRequest() {
  if (auto* core = Zt::CoreManager::Instance()) {
    pid = core->GetPrjid();
    lsn = core->GetLsn();
    appid = core->GetAppid();
    imei = core->GetImei();
  }
}

std::string HongbaoRequest::md5Key() { return HongbaoServer::Current().requestKey; }

std::string HongbaoRequest::url() const {
  return HongbaoServer::Current().Address(HongbaoSender::isTest, EndpointPath()).value_or("");
}

// The pieces are joined without separators: lsn "L", appid "A", pid "P", imei "I", own "2500" and
// key "K" digest as "LAPI2500K".
std::string HongbaoRequest::SignOf(const std::string& own) const {
  return Encoder::EncodeMD5(lsn + appid + pid + imei + own + md5Key(), kUtf8);
}

// A balance of 250 and no videos sign as "2500".
void AmountRequest::CalcSign() { sign = SignOf(std::to_string(redBalance) + std::to_string(videoNums)); }

std::string AmountRequest::ToJson() const {
  Ordered j = commonMembers(*this);
  j["redBalance"] = redBalance;
  j["videoNums"] = videoNums;
  j["sign"] = sign;
  return dumpCompact(j);
}

TixianRequest::TixianRequest() {
  if (auto* core = Zt::CoreManager::Instance()) package = core->GetPackageName();
}

// The amount is signed last, though the JSON puts it first of these three.
void TixianRequest::CalcSign() { sign = SignOf(openid + accessToken + amount); }

std::string TixianRequest::ToJson() const {
  Ordered j = commonMembers(*this);
  j["amount"] = amount;
  j["openid"] = openid;
  j["accessToken"] = accessToken;
  j["type"] = type;
  j["package"] = package;
  j["sign"] = sign;
  return dumpCompact(j);
}

// Signed as the word, the same text the JSON boolean has.
void TixianConfigRequest::CalcSign() { sign = SignOf(isNewUser ? "true" : "false"); }

std::string TixianConfigRequest::ToJson() const {
  Ordered j = commonMembers(*this);
  j["isNewUser"] = isNewUser;
  j["sign"] = sign;
  return dumpCompact(j);
}

void EventRequest::CalcSign() { sign = SignOf(eventId + eventValue); }

std::string EventRequest::ToJson() const {
  Ordered j = commonMembers(*this);
  j["eventId"] = eventId;
  j["eventValue"] = eventValue;
  j["sign"] = sign;
  return dumpCompact(j);
}
