#pragma once
// A quick reader for well-formed JSON (the game's stage and scene files,
// its messages): the same document nlohmann's parser makes (the same number
// kinds, the last of two equal keys kept), several times faster on big
// files. It answers nothing for anything else (a fault, text that is not
// UTF-8, an escaped surrogate pair, a number no double holds, deeper than
// allowed), and the caller then reads the text with nlohmann's parser,
// which says why.
#include <optional>
#include <string_view>

#include "engine/codec/Json.h"

namespace engine::codec::detail {

std::optional<Json> quickParse(std::string_view text, const JsonReadOptions& options);

}  // namespace engine::codec::detail
