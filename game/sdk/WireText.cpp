#include "game/sdk/WireText.h"

#include <cctype>
#include <algorithm>
#include <charconv>

namespace Zt::Wire {

std::vector<std::string> Split(std::string_view text, size_t maxPieces) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    if (maxPieces > 0 && pieces.size() + 1 == maxPieces) break;
    size_t at = text.find(Separator, start);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

namespace {
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}
}  // namespace

std::optional<bool> ParseBool(std::string_view text) {
  auto t = trim(text);
  if (equalsIgnoreCase(t, "true")) return true;
  if (equalsIgnoreCase(t, "false")) return false;
  return std::nullopt;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  auto t = trim(text);
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (!t.empty() && t.front() == '-') return std::nullopt;
  }
  if (t.empty()) return std::nullopt;
  std::int32_t v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

}  // namespace Zt::Wire

namespace Zt::Wire {

std::string RedactTokens(std::string_view text) {
  static const char* const keys[] = {"\"apiToken\"", "\"accesstoken\"", "\"accessToken\"", "\"access_token\""};
  std::string out(text);
  for (const char* key : keys) {
    size_t from = 0;
    while ((from = out.find(key, from)) != std::string::npos) {
      size_t p = from + std::char_traits<char>::length(key);
      while (p < out.size() && (out[p] == ' ' || out[p] == ':')) ++p;
      from = p;
      if (p >= out.size() || out[p] != '"') continue;
      size_t end = p + 1;
      while (end < out.size() && out[end] != '"') end += out[end] == '\\' ? 2 : 1;
      end = std::min(end, out.size());
      out.replace(p + 1, end - (p + 1), "***");
      from = p + 4;
    }
  }
  return out;
}

}  // namespace Zt::Wire
