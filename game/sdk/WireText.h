#pragma once
// Text helpers of the SDK's message format: every message is fields joined
// by "#", split with a per-receiver limit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zt::Wire {

inline constexpr char Separator = '#';

// Splits on "#". With maxPieces > 0 the last piece keeps the rest of the text,
// separators included; 0 splits without limit. An empty text is one empty piece.
std::vector<std::string> Split(std::string_view text, size_t maxPieces = 0);

// "true"/"false" in any letter case, surrounding white space allowed.
std::optional<bool> ParseBool(std::string_view text);
// A 32-bit decimal integer, optional sign, surrounding white space allowed.
std::optional<std::int32_t> ParseInt32(std::string_view text);

}  // namespace Zt::Wire

namespace Zt::Wire {

// The text with the values of token fields ("apiToken", "accesstoken",
// "accessToken", "access_token") replaced by "***", for log lines. Works on
// JSON text and on text that holds JSON.
std::string RedactTokens(std::string_view text);

}  // namespace Zt::Wire
