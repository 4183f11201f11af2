#pragma once
// The rich-text markup of the game's labels: <color=#RRGGBB>...</color>,
// <size=N>...</size>, <b>, <i>, and line breaks ("\n", also written as the two
// characters backslash and n). A tag whose value cannot be read, such as
// <color=#fffff> or <size>, still opens and closes a span but changes nothing;
// a closing tag with nothing open is dropped; anything else in angle brackets
// is ordinary text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine::ui {

struct TextStyle {
  std::optional<Color> color;  // none: the label's own colour
  std::optional<float> size;   // none: the label's own size
  bool bold = false;
  bool italic = false;
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;  // UTF-8, may hold '\n'
  TextStyle style;
};

// Adjacent text of the same style is one run. With richText false only line
// breaks are interpreted.
std::vector<TextRun> parseRichText(std::string_view text, bool richText = true);

// The text without any markup (what a player reads).
std::string plainText(std::string_view text);

}  // namespace engine::ui
