#pragma once
// Where a value of a JSON text is: the line and column of the value at a
// JSON pointer ("/children/0/components/1"), for messages about files that
// parsed but hold something wrong. Walks the text on demand (messages are
// rare), so nothing is kept while files load without faults.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// 0-based byte offset of the value at pointer in a valid JSON text (comments
// allowed), or nothing.
std::optional<std::size_t> jsonValueOffset(std::string_view text, std::string_view pointer);
// "line:column" (both from 1) of a 0-based byte offset.
std::string lineColumnOf(std::string_view text, std::size_t offset);

}  // namespace engine
