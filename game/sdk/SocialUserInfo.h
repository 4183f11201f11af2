#pragma once
// The WeChat user of the SDK's user-info reply, read from JSON by field name.
#include <optional>
#include <string>
#include <string_view>

namespace Zt {

struct SocialUserInfo {
  std::string openid;
  std::string accesstoken;
  std::string nickname;
  std::string headimgUrl;

  const std::string& GetOpenId() const { return openid; }
  const std::string& GetAccessToken() const { return accesstoken; }
  const std::string& GetNickName() const { return nickname; }
  const std::string& GetHeadImgUrl() const { return headimgUrl; }

  // A JSON object; absent or non-text fields stay empty. nullopt when the text
  // is not a JSON object.
  static std::optional<SocialUserInfo> FromJson(std::string_view json);
  std::string ToJson() const;
};

}  // namespace Zt
