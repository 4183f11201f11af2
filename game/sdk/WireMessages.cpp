#include "game/sdk/WireMessages.h"

#include "game/sdk/WireText.h"

namespace Zt::Wire {

std::optional<ActionReply> ParseActionReply(std::string_view message) {
  auto pieces = Split(message, 3);
  if (pieces.size() < 2) return std::nullopt;
  ActionReply r;
  r.code = std::move(pieces[0]);
  r.action = std::move(pieces[1]);
  if (pieces.size() > 2) r.desc = std::move(pieces[2]);
  return r;
}

std::optional<UserInfoReply> ParseUserInfoReply(std::string_view message) {
  auto pieces = Split(message, 2);
  std::string flag = pieces.size() > 1 ? pieces[1] : "";
  auto info = SocialUserInfo::FromJson(pieces[0]);
  if (!info) {
    // A nickname or head address holding "#" cuts the JSON at the first
    // separator; the flag never holds one, so retry at the last separator.
    size_t last = message.rfind(Separator);
    if (last == std::string_view::npos || last == message.find(Separator)) return std::nullopt;
    info = SocialUserInfo::FromJson(message.substr(0, last));
    if (!info) return std::nullopt;
    flag = std::string(message.substr(last + 1));
  }
  UserInfoReply r;
  r.info = std::move(*info);
  r.success = flag == "true";
  return r;
}

std::optional<PayCheckReply> ParsePayCheckReply(std::string_view message) {
  auto pieces = Split(message);
  if (pieces.size() < 2) return std::nullopt;
  auto n = ParseInt32(pieces[0]);
  if (!n) return std::nullopt;
  return PayCheckReply{*n, pieces[1]};
}

}  // namespace Zt::Wire
