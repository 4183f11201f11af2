/*
 * Turns an SDK result message into ordered key and value pairs and reads typed values from them.
 * Parse assigns keys by position alone, so its key table must keep the order of the message.
 * GetResult and GetEcpm fall back to Failed and 0 on unusable text.
 */
#include "game/sdk/ADParam.h"

#include "engine/core/Log.h"
#include "game/sdk/WireText.h"

namespace Zt {

ADParam ADParam::Parse(std::string_view message) {
  static const char* const keys[] = {KeyPositionName, KeyResult, KeyEcpm,
                                     KeySid,          KeyAgentName, KeyOpenType};
  auto pieces = Wire::Split(message);
  ADParam p;
  for (size_t i = 0; i < pieces.size() && i < std::size(keys); ++i) {
    p.mDict.emplace_back(keys[i], std::move(pieces[i]));
  }
  return p;
}

std::string ADParam::GetValue(std::string_view key) const {
  for (const auto& [k, v] : mDict) {
    if (k == key) return v;
  }
  return "";
}

// Tells an absent key from one with an empty value; GetValue returns "" for both.
bool ADParam::Has(std::string_view key) const {
  for (const auto& [k, v] : mDict) {
    if (k == key) return true;
  }
  return false;
}

std::optional<ADResult> ADParam::TryGetResult() const {
  std::string text = GetValue(KeyResult);
  // An absent result ends here too, so only text that is present but not boolean gives nullopt.
  if (text.empty()) return ADResult::Failed;
  auto b = Wire::ParseBool(text);
  if (!b) return std::nullopt;
  return *b ? ADResult::Success : ADResult::Failed;
}

ADResult ADParam::GetResult() const { return TryGetResult().value_or(ADResult::Failed); }

std::int32_t ADParam::GetEcpm() const {
  std::string text = GetValue(KeyEcpm);
  if (text.empty()) return 0;
  if (auto v = Wire::ParseInt32(text)) return *v;
  engine::log::warning("ADParam: ecpm is not a number: " + text);
  return 0;
}

std::string ADParam::ToString() const {
  std::string s = "{";
  for (size_t i = 0; i < mDict.size(); ++i) {
    if (i) s += ", ";
    s += mDict[i].first + ": " + mDict[i].second;
  }
  return s + "}";
}

}  // namespace Zt
