#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace engine::codec {

std::string base64Encode(std::string_view bytes);

// The decoded bytes, or nothing when text is not valid padded Base64.
// Surrounding whitespace and line breaks are ignored.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace engine::codec
