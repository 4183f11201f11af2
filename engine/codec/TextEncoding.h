#pragma once
// Re-encoding the engine's UTF-8 text into a named character encoding
// ("UTF-8", "GBK", "UTF-16LE", ...) through the C library's iconv.
#include <optional>
#include <string>
#include <string_view>

namespace engine::codec {

// The bytes of utf8 in `encoding`, or nothing when the encoding is unknown
// or the text cannot be written in it (or is not valid UTF-8).
std::optional<std::string> encodeFromUtf8(std::string_view utf8, std::string_view encoding);

}  // namespace engine::codec
