/*
 * Converts the user record to and from a JSON object. Both directions use the same four keys, so
 * the output of ToJson can be read back by FromJson.
 */
#include "game/sdk/SocialUserInfo.h"

#include "engine/codec/Json.h"

namespace Zt {

std::optional<SocialUserInfo> SocialUserInfo::FromJson(std::string_view json) {
  auto parsed = engine::codec::parseJson(json);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const auto& j = *parsed;
  // The type is tested first because get would throw on a non-text value; a numeric openid, for
  // example, reads as empty.
  auto text = [&](const char* key) -> std::string {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  SocialUserInfo info;
  info.openid = text("openid");
  info.accesstoken = text("accesstoken");
  info.nickname = text("nickname");
  info.headimgUrl = text("headimgUrl");
  return info;
}

std::string SocialUserInfo::ToJson() const {
  return nlohmann::json{{"openid", openid},
                        {"accesstoken", accesstoken},
                        {"nickname", nickname},
                        {"headimgUrl", headimgUrl}}
      .dump();
}

}  // namespace Zt
