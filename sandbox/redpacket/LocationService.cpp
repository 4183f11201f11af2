#include "sandbox/redpacket/LocationService.h"

#include <httplib.h>

#include "engine/codec/Json.h"
#include "sandbox/services/LoopbackHttp.h"

namespace sandbox {

void addLocationService(LoopbackHttp& http, std::string accessKey) {
  http.server().Get("/location/ip", [key = std::move(accessKey)](const httplib::Request& req, httplib::Response& res) {
    using Ordered = nlohmann::ordered_json;
    Ordered reply;
    if (!req.has_param("ak") || req.get_param_value("ak") != key) {
      reply = {{"status", 101}, {"message", "AK参数不存在"}};
    } else {
      // Loopback callers have no public address; the sandbox places them
      // in one fixed city.
      bool bd09ll = req.has_param("coor") && req.get_param_value("coor") == "bd09ll";
      reply["address"] = "CN|广东|深圳|None|CHINANET|0|0";
      reply["content"] = {
          {"address", "广东省深圳市"},
          {"address_detail",
           {{"city", "深圳市"},
            {"city_code", 340},
            {"district", ""},
            {"province", "广东省"},
            {"street", ""},
            {"street_number", ""}}},
          // Longitude and latitude when asked for bd09ll, else the
          // service's default Mercator metres.
          {"point", bd09ll ? Ordered{{"x", "114.02597366"}, {"y", "22.54605355"}}
                           : Ordered{{"x", "12693486.99"}, {"y", "2560476.57"}}},
      };
      reply["status"] = 0;
    }
    res.set_content(reply.dump(), "application/json");
  });
}

}  // namespace sandbox
