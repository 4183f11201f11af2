/*
 * Asks an IP-location web service where the device is and keeps the last usable answer in info.
 * LookupUrl builds the address from the run's own service or the configuration, GetLocationInfo
 * starts the download, and onGetText parses the text when it arrives. An unconfigured service or
 * an unusable reply leaves info as it was.
 */
#include "game/cash/Location.h"

#include "engine/codec/Json.h"
#include "engine/core/Config.h"
#include "game/core/GameRun.h"
#include "game/core/Debug_ger.h"
#include "game/core/Utils.h"

using engine::codec::Json;
using engine::codec::readField;

namespace {

struct Service {
  std::string endpoint;
  std::string ak;
};
struct ChosenService {
  std::optional<Service> service;
};
std::optional<Service>& chosen() { return GameRun::current().get<ChosenService>().service; }

// Returns a pointer into j, or null when the member is missing or is not an object; it is valid
// only as long as j is.
const Json* member(const Json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace

void Location::UseService(std::string endpoint, std::string ak) { chosen() = Service{std::move(endpoint), std::move(ak)}; }

void Location::UseConfiguredService() { chosen().reset(); }

std::string Location::LookupUrl() {
  Service s;
  // A chosen service is taken whole: if its endpoint or key is empty, the configuration does not
  // fill the gap.
  if (const auto& c = chosen()) {
    s = *c;
  } else if (const engine::Config* c = engine::Config::current()) {
    s = {c->getString(ConfigUrl), c->getString(ConfigAk)};
  }
  if (s.endpoint.empty() || s.ak.empty()) {
    // The warning names the two settings and leaves out their values, as one of them is the key.
    Debug_ger::LogWarning(std::string("GetLocationInfo: the IP-location service is not configured (") + ConfigUrl +
                          ", " + ConfigAk + ")");
    return {};
  }
  while (s.endpoint.ends_with('/')) s.endpoint.pop_back();
  // With endpoint "E/" and key "K" the result is "E/location/ip?ak=K&coor=bd09ll".
  return s.endpoint + Path + "?ak=" + s.ak + "&coor=" + Coor;
}

void Location::GetLocationInfo() {
  std::string url = LookupUrl();
  if (url.empty()) return;
  Utils::This()->LoadWebText(url, [](const std::string& txt) { onGetText(txt); });
}

void Location::onGetText(const std::string& txt) {
  Debug_ger::Log("GetLocationInfo response: " + txt);
  std::string why;
  auto parsed = engine::codec::parseJson(txt, &why);
  if (!parsed || !parsed->is_object()) {
    Debug_ger::LogError("GetLocationInfo: the reply is not a JSON object" + (why.empty() ? "" : ": " + why));
    return;
  }
  const Json& j = *parsed;
  // The reply is collected in a fresh record, so a member it lacks ends up at its default and does
  // not keep the value of an earlier answer.
  LocationInfo got;
  readField(j, "address", got.address);
  readField(j, "status", got.status);
  if (const Json* content = member(j, "content")) {
    readField(*content, "address", got.content.address);
    if (const Json* d = member(*content, "address_detail")) {
      auto& detail = got.content.address_detail;
      readField(*d, "city", detail.city);
      readField(*d, "city_code", detail.city_code);
      readField(*d, "district", detail.district);
      readField(*d, "province", detail.province);
      readField(*d, "street", detail.street);
      readField(*d, "street_number", detail.street_number);
    }
    if (const Json* p = member(*content, "point")) {
      readField(*p, "x", got.content.point.x);
      readField(*p, "y", got.content.point.y);
    }
  }
  // The answer is stored whatever its status, so a reader must check status before using the rest.
  info = std::move(got);
}
