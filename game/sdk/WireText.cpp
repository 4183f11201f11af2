/*
 * Splits and parses the pieces of "#"-joined SDK messages, and masks token values in text meant
 * for the log. The parsers trim white space, then accept the text only as a whole, answering
 * nullopt otherwise. The functions keep no state between calls.
 */
#include "game/sdk/WireText.h"

#include <cctype>
#include <algorithm>
#include <charconv>

namespace Zt::Wire {

// With a limit of 3, "0#act#a#b" gives "0", "act" and "a#b". There is always at least one piece,
// so callers may read the first without a check.
std::vector<std::string> Split(std::string_view text, size_t maxPieces) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    // Stops one piece short of the limit, leaving the last place for the rest of the text.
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
// Only a is lowered, so b must be given in lower case.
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
  // from_chars takes a minus but no plus, so the plus is removed by hand. Without the second test
  // "+-5" would pass as -5.
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (!t.empty() && t.front() == '-') return std::nullopt;
  }
  if (t.empty()) return std::nullopt;
  std::int32_t v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Refuses trailing text as in "12x" and values out of range such as 2147483648.
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

}  // namespace Zt::Wire

namespace Zt::Wire {

std::string RedactTokens(std::string_view text) {
  // The quotes may be escaped (\"apiToken\":\"...\"): JSON held inside a
  // JSON string, as some replies carry it.
  static const std::string_view names[] = {"apiToken", "accesstoken", "accessToken", "access_token"};
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::string out(text);
  for (std::string_view name : names) {
    size_t from = 0, at;
    while ((at = out.find(name, from)) != std::string::npos) {
      const size_t n = out.size();
      // Moved past the name before the checks, so that each continue below still makes progress.
      from = at + name.size();
      if (at == 0 || out[at - 1] != '"') continue;  // the name's opening quote
      size_t p = at + name.size();
      if (p < n && out[p] == '\\') ++p;
      if (p >= n || out[p] != '"') continue;  // and its closing one
      ++p;
      while (p < n && space(out[p])) ++p;
      if (p >= n || out[p] != ':') continue;
      ++p;
      while (p < n && space(out[p])) ++p;
      // The value's own opening quote decides how its end is found: an escaped one ends at the
      // next \", a plain one at the next quote not preceded by an escape.
      const bool escaped = p < n && out[p] == '\\';
      if (escaped) ++p;
      if (p >= n || out[p] != '"') continue;  // a value that is a text
      const size_t start = p + 1;
      size_t end = start;
      if (escaped) {
        // Without a closing quote find gives npos, and the limit masks the text to its end.
        end = std::min(out.find("\\\"", start), n);
      } else {
        while (end < n && out[end] != '"') end += out[end] == '\\' ? 2 : 1;
        // A backslash as the last character makes the step of 2 overshoot the end by one.
        end = std::min(end, n);
      }
      out.replace(start, end - start, "***");
      // Continues after the three-character mask; the size is read again on each pass because the
      // replacement changes it.
      from = start + 3;
    }
  }
  return out;
}

}  // namespace Zt::Wire
