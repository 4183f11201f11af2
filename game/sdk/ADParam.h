#pragma once
// The outcome of an ad and the parsed result message of the SDK
// ("positionName#result#ecpm#sid#agentName#openType").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zt {

enum class ADResult { NotReady = -1, Success = 0, Failed = 1 };

class ADParam {
 public:
  static constexpr const char* KeyPositionName = "positionName";
  static constexpr const char* KeyResult = "result";
  static constexpr const char* KeyEcpm = "ecpm";
  static constexpr const char* KeySid = "sid";
  static constexpr const char* KeyAgentName = "agentName";
  static constexpr const char* KeyOpenType = "openType";

  // Pieces of the message in order under the six keys; pieces beyond six are
  // dropped, missing ones stay absent.
  static ADParam Parse(std::string_view message);

  ADParam() = default;
  explicit ADParam(std::vector<std::pair<std::string, std::string>> dict) : mDict(std::move(dict)) {}

  std::string GetValue(std::string_view key) const;  // "" when absent
  bool Has(std::string_view key) const;
  std::string GetPositionName() const { return GetValue(KeyPositionName); }
  std::string GetSid() const { return GetValue(KeySid); }
  std::string GetAgentName() const { return GetValue(KeyAgentName); }
  std::string GetOpenType() const { return GetValue(KeyOpenType); }

  // Empty result: Failed; "true"/"false" in any case: Success/Failed;
  // anything else is not a result (nullopt).
  std::optional<ADResult> TryGetResult() const;
  // As TryGetResult, but a text that is not a boolean reads as Failed.
  ADResult GetResult() const;
  // Empty: 0; otherwise the text as a 32-bit integer (0 with a warning when
  // it is not one).
  std::int32_t GetEcpm() const;

  // "{positionName: video, result: true, ...}"
  std::string ToString() const;

  // Entries in message order.
  std::vector<std::pair<std::string, std::string>> mDict;
};

}  // namespace Zt
