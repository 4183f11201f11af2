#pragma once
// Parsers of the SDK's callback messages other than the ad result (ADParam).
// Each answers nullopt for a message it cannot route; receivers log and drop
// those.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/sdk/SocialUserInfo.h"

namespace Zt::Wire {

// "code#action#description" of the cash-account, invitation and group
// services. The description may itself hold "#". A message without an action
// cannot be routed; a missing description reads as "".
struct ActionReply {
  std::string code;
  std::string action;
  std::string desc;
  bool Success() const { return code == "0"; }
};
std::optional<ActionReply> ParseActionReply(std::string_view message);

// "json#flag" of the user-info reply; success is the flag "true". nullopt
// when the JSON part is not an object.
struct UserInfoReply {
  bool success = false;
  SocialUserInfo info;
};
std::optional<UserInfoReply> ParseUserInfoReply(std::string_view message);

// "number#text" of the payment check. nullopt without both pieces or when the
// number is not an integer.
struct PayCheckReply {
  std::int32_t number = 0;
  std::string text;
};
std::optional<PayCheckReply> ParsePayCheckReply(std::string_view message);

// Login and cross-promotion answers: success is exactly "true".
inline bool IsTrueFlag(std::string_view message) { return message == "true"; }
// Game-configuration answer: success is exactly "0".
inline bool IsZeroCode(std::string_view message) { return message == "0"; }

}  // namespace Zt::Wire
