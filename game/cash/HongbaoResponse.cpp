/*
 * Turns the text of a server reply into typed members and checks the signature of the kinds that
 * carry one. ReadText parses the text once, fills the shared members and passes the same object on
 * to the kind's ReadOwn. isSignValid has meaning only after that, because it hashes values just
 * read together with the request that was sent. A missing member is not an error and leaves its
 * default; only text that is not a JSON object throws.
 */
#include "game/cash/HongbaoResponse.h"

#include <stdexcept>

#include "engine/codec/Json.h"
#include "game/cash/Encoder.h"
#include "game/cash/HongbaoServer.h"

using engine::codec::Json;
using engine::codec::readField;

namespace {

// A signature over the request's identity, the reply's pieces and the
// response key. Without a configured key nothing can be verified.
bool matchesDigest(const HongbaoRequest& r, const std::string& pieces, const std::string& sign) {
  std::string key = HongbaoReply::resMd5Key();
  if (key.empty()) return false;
  // The order of the parts is part of the protocol: the same values joined in another order give
  // another digest.
  return sign == Encoder::EncodeMD5(r.lsn + r.appid + r.pid + r.imei + pieces + key, "UTF-8");
}

std::vector<TixianHistory> readHistory(const Json& j, const char* name) {
  std::vector<TixianHistory> out;
  auto it = j.find(name);
  // A reply without the list, or with something else under its name, counts as an empty history.
  if (it == j.end() || !it->is_array()) return out;
  for (const Json& item : *it) {
    TixianHistory h;
    readField(item, "date", h.date);
    readField(item, "amount", h.amount);
    readField(item, "desc", h.desc);
    out.push_back(std::move(h));
  }
  return out;
}

}  // namespace

std::string HongbaoReply::resMd5Key() { return HongbaoServer::Current().responseKey; }

void HongbaoReply::ReadText(const std::string& text) {
  std::string why;
  auto parsed = engine::codec::parseJson(text, &why);
  if (!parsed) throw std::runtime_error("the reply is not JSON: " + why);
  if (!parsed->is_object()) throw std::runtime_error("the reply is not a JSON object");
  readField(*parsed, "error", error);
  readField(*parsed, "errmsg", errmsg);
  readField(*parsed, "msg", msg);
  ReadOwn(*parsed);
}

void AmountResponse::ReadOwn(const Json& j) {
  readField(j, "redBalance", redBalance);
  readField(j, "maxBalance", maxBalance);
  readField(j, "sign", sign);
}

bool AmountResponse::isSignValid(const AmountRequest& request) const {
  // The balances are hashed as plain decimal text with nothing between them: 120 and 300 give the
  // pieces "120300".
  return matchesDigest(request, std::to_string(redBalance) + std::to_string(maxBalance), sign);
}

void TixianResponse::ReadOwn(const Json& j) { withdrawHistory = readHistory(j, "withdrawHistory"); }

void TixianConfigResponse::ReadOwn(const Json& j) {
  auto it = j.find("data");
  // Without a data object every member keeps its default, so isSignValid then compares an empty
  // sign.
  if (it == j.end() || !it->is_object()) return;
  const Json& d = *it;
  readField(d, "timestamp", data.timestamp);
  readField(d, "loginDays", data.loginDays);
  readField(d, "descriptionUrl", data.descriptionUrl);
  readField(d, "sign", data.sign);
  data.withdrawHistory = readHistory(d, "withdrawHistory");
  if (auto a = d.find("withdrawActivity"); a != d.end() && a->is_array()) {
    for (const Json& item : *a) {
      TixianConfigActivity act;
      readField(item, "type", act.type);
      readField(item, "amount", act.amount);
      readField(item, "boundNum", act.boundNum);
      readField(item, "isComplete", act.isComplete);
      readField(item, "desc", act.desc);
      // This appends, so ReadText expects a fresh reply; a second read would add its activities to
      // the first ones.
      data.withdrawActivity.push_back(std::move(act));
    }
  }
}

bool TixianConfigResponse::isSignValid(const TixianConfigRequest& request) const {
  return matchesDigest(request, data.timestamp, data.sign);
}
