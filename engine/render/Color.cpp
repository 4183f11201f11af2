/*
 * Turns colour text into a Color along two paths: a leading '#' means hex digits, whose count
 * picks the form, and other text is matched against a fixed name table without regard to case.
 * Both paths answer an empty optional for text they do not recognise, so callers supply their own
 * fallback.
 */
#include "engine/render/Color.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> parseHtmlColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == '#') {
    std::string_view h = text.substr(1);
    // Every digit is checked first, so at() below never feeds a -1 into the sums.
    for (char c : h)
      if (hexDigit(c) < 0) return std::nullopt;
    auto at = [&](size_t i) { return hexDigit(h[i]); };
    switch (h.size()) {
      case 3:
      case 4: {
        float ch[4] = {1, 1, 1, 1};
        // A single digit stands for itself doubled: '8' gives 8 * 17 = 136, the same as "88".
        for (size_t i = 0; i < h.size(); ++i) ch[i] = at(i) * 17 / 255.f;
        return Color{ch[0], ch[1], ch[2], ch[3]};
      }
      case 6:
      case 8: {
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < h.size() / 2; ++i) ch[i] = (at(2 * i) * 16 + at(2 * i + 1)) / 255.f;
        return Color{ch[0], ch[1], ch[2], ch[3]};
      }
      default:
        return std::nullopt;
    }
  }
  static const std::array<std::pair<const char*, std::uint32_t>, 14> names{{
      {"white", 0xffffffff}, {"black", 0x000000ff}, {"red", 0xff0000ff}, {"green", 0x008000ff},
      {"blue", 0x0000ffff}, {"yellow", 0xffff00ff}, {"orange", 0xffa500ff}, {"purple", 0x800080ff},
      {"grey", 0x808080ff}, {"gray", 0x808080ff}, {"cyan", 0x00ffffff}, {"magenta", 0xff00ffff},
      {"brown", 0xa52a2aff}, {"lime", 0x00ff00ff},
  }};
  std::string lower;
  // The cast matters: std::tolower is undefined for negative char values.
  for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
  for (auto& [n, v] : names)
    if (lower == n) return Color::rgba(v);
  return std::nullopt;
}

}  // namespace engine
