#pragma once
// Reading the cash server's tier lists and withdrawal history into the
// configuration records. A member missing from a tier or requirement keeps
// the record's default; an element that is not an object, or a list that is
// not an array, makes the whole read fail (nothing: the caller changes nothing).
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Json.h"
#include "game/cash/TXConfigsInfo.h"

namespace TXConfigsJson {

using engine::codec::Json;

struct TierLists {
  std::vector<amountList> conditionList, sevenList, lucklyList;
};

std::optional<amountList> ReadTier(const Json& j);
std::optional<std::vector<amountList>> ReadTierList(const Json& j);
// The three lists of an object {"conditionList": [..], "sevenList": [..], "lucklyList": [..]};
// *missing names the first member that is absent or of the wrong shape.
std::optional<TierLists> ReadTierLists(const Json& j, std::string* missing = nullptr);
std::optional<std::vector<withdrawHistory>> ReadHistory(const Json& j);

// Replaces the three server tier lists of info as a whole.
void Apply(TXConfigsInfo& info, TierLists lists);

}  // namespace TXConfigsJson
