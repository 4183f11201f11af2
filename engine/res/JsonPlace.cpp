/*
 * Finds the place of a JSON value by scanning the raw text, since a parsed tree no longer knows
 * its offsets. The pointer is split into tokens, and a Walker goes down one level per token,
 * skipping the siblings before the wanted value. The resulting byte offset can then be turned into
 * a line and column for a message.
 */
#include "engine/res/JsonPlace.h"

#include <charconv>
#include <vector>

namespace engine {

namespace {

// Holds a single cursor that only moves forward, so one Walker serves one search. The text is
// viewed, not copied.
class Walker {
 public:
  explicit Walker(std::string_view t) : t_(t) {}

  // k is the number of tokens already matched. For /children/0 the call with k = 0 looks for the
  // key "children", k = 1 counts to element 0, and k = 2 equals the token count and answers the
  // offset. Blanks and comments are skipped first, so the offset is that of the value's first
  // character.
  std::optional<std::size_t> find(const std::vector<std::string_view>& tokens, std::size_t k) {
    space();
    if (i_ >= t_.size()) return std::nullopt;
    if (k == tokens.size()) return i_;
    std::string_view token = tokens[k];
    if (t_[i_] == '{') {
      ++i_;
      for (;;) {
        space();
        if (i_ >= t_.size() || t_[i_] == '}') return std::nullopt;
        std::string_view key = string();
        space();
        if (i_ >= t_.size() || t_[i_] != ':') return std::nullopt;
        ++i_;
        if (key == token) return find(tokens, k + 1);
        if (!skipValue()) return std::nullopt;
        space();
        if (i_ < t_.size() && t_[i_] == ',') ++i_;
      }
    }
    if (t_[i_] == '[') {
      std::size_t want = 0;
      auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), want);
      // The whole token must be a number: "1x", "-1" and an empty token name no element.
      if (ec != std::errc() || p != token.data() + token.size()) return std::nullopt;
      ++i_;
      for (std::size_t index = 0;; ++index) {
        space();
        if (i_ >= t_.size() || t_[i_] == ']') return std::nullopt;
        if (index == want) return find(tokens, k + 1);
        if (!skipValue()) return std::nullopt;
        space();
        if (i_ < t_.size() && t_[i_] == ',') ++i_;
      }
    }
    // A plain value has nothing below it, yet tokens are left.
    return std::nullopt;
  }

 private:
  void space() {
    while (i_ < t_.size()) {
      char c = t_[i_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++i_;
      } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '/') {
        while (i_ < t_.size() && t_[i_] != '\n') ++i_;
      } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '*') {
        auto end = t_.find("*/", i_ + 2);
        i_ = end == std::string_view::npos ? t_.size() : end + 2;
      } else {
        break;
      }
    }
  }

  // The raw text between the quotes (keys of our files have no escapes).
  std::string_view string() {
    if (i_ >= t_.size() || t_[i_] != '"') return {};
    // A backslash skips the character after it, so an escaped quote does not end the string. That
    // step can carry the cursor past the end, hence the min() below and the >= tests elsewhere.
    std::size_t start = ++i_;
    while (i_ < t_.size() && t_[i_] != '"') i_ += t_[i_] == '\\' ? 2 : 1;
    std::string_view s = t_.substr(start, std::min(i_, t_.size()) - start);
    ++i_;
    return s;
  }

  // Moves the cursor just past one value, calling itself for nested ones, and answers false when
  // the text ends too early or a colon is missing. Plain values run up to a delimiter; the slash
  // is one of them, so a comment may follow directly.
  bool skipValue() {
    space();
    if (i_ >= t_.size()) return false;
    char c = t_[i_];
    if (c == '"') {
      string();
      return true;
    }
    if (c == '{' || c == '[') {
      char close = c == '{' ? '}' : ']';
      ++i_;
      for (;;) {
        space();
        if (i_ >= t_.size()) return false;
        if (t_[i_] == close) {
          ++i_;
          return true;
        }
        // Objects differ from arrays only by the key and colon ahead of each value, so both share
        // this loop.
        if (c == '{') {
          string();
          space();
          if (i_ >= t_.size() || t_[i_] != ':') return false;
          ++i_;
        }
        if (!skipValue()) return false;
        space();
        if (i_ < t_.size() && t_[i_] == ',') ++i_;
      }
    }
    while (i_ < t_.size() && std::string_view(",]} \t\r\n/").find(t_[i_]) == std::string_view::npos) ++i_;
    return true;
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

}  // namespace

// An empty pointer gives no tokens and so finds the root value. The leading slash is optional:
// "a/b" is split like "/a/b".
std::optional<std::size_t> jsonValueOffset(std::string_view text, std::string_view pointer) {
  std::vector<std::string_view> tokens;
  while (!pointer.empty()) {
    if (pointer.front() == '/') pointer.remove_prefix(1);
    auto slash = pointer.find('/');
    tokens.push_back(pointer.substr(0, slash));
    pointer = slash == std::string_view::npos ? std::string_view() : pointer.substr(slash);
  }
  return Walker(text).find(tokens, 0);
}

// Columns count bytes, not characters. In "ab\ncd" offset 4 follows the newline at 2, so the line
// starts at 3 and the answer is "2:2". An offset past the end is cut to the text's length.
std::string lineColumnOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return std::to_string(line) + ":" + std::to_string(offset - lineStart + 1);
}

}  // namespace engine
