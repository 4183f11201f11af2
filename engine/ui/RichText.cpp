/*
 * Turns label markup into styled runs in one pass over the bytes. The parser keeps a current style
 * and a stack of open spans: an opening tag saves the style before changing it, a closing tag
 * restores the saved one, and emit files text under the style then in force. plainText joins the
 * runs of the same pass, so both agree on what is markup.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdlib>

namespace engine::ui {

namespace {
enum class Kind { Color, Size, Bold, Italic };

struct Open {
  Kind kind;
  TextStyle before;  // the style to go back to when this span closes
};

std::string_view trimQuotes(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '"' || v.front() == '\'')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
  return v;
}

// The whole value must be a number above 0 and at most 1000, so "24px" is refused; !(f > 0) also
// refuses NaN. strtof needs a terminated string, hence the copy.
std::optional<float> parseSize(std::string_view v) {
  v = trimQuotes(v);
  if (v.empty()) return std::nullopt;
  std::string s(v);
  char* end = nullptr;
  float f = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !(f > 0) || f > 1000) return std::nullopt;
  return f;
}

class Parser {
 public:
  explicit Parser(bool rich) : rich_(rich) {}

  std::vector<TextRun> run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      char c = text[i];
      if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
        emit("\n");
        i += 2;
        continue;
      }
      if (c == '\r') {
        ++i;
        continue;
      }
      if (rich_ && c == '<') {
        // When tag refuses the body, only the '<' becomes text and scanning resumes right after
        // it, so a real tag later in the line still counts.
        size_t close = text.find('>', i + 1);
        if (close != std::string_view::npos && tag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Single bytes are enough for UTF-8: emit joins neighbours of one style, and no byte of a
      // multi-byte character equals an ASCII mark.
      emit(text.substr(i, 1));
      ++i;
    }
    return std::move(out_);
  }

 private:
  // Applies a tag body (between the brackets); false when it is not a tag.
  bool tag(std::string_view body) {
    if (body.empty()) return false;
    if (body[0] == '/') {
      std::string_view name = body.substr(1);
      auto kind = kindOf(name);
      if (!kind) return false;
      // Close the innermost open span of this kind (and anything opened in it).
      for (size_t k = stack_.size(); k-- > 0;) {
        // The whole saved style returns, so italic opened inside bold ends when the bold closes.
        if (stack_[k].kind == *kind) {
          style_ = stack_[k].before;
          stack_.resize(k);
          return true;
        }
      }
      return true;  // nothing open: dropped
    }
    std::string_view name = body, value;
    bool hasValue = false;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
      name = body.substr(0, eq);
      value = body.substr(eq + 1);
      hasValue = true;
    }
    auto kind = kindOf(name);
    if (!kind) return false;
    // Pushed even when the value proves unreadable, so that the closing tag ends this span and not
    // the one around it.
    stack_.push_back({*kind, style_});
    switch (*kind) {
      case Kind::Color:
        if (hasValue)
          if (auto c = parseHtmlColor(trimQuotes(value))) style_.color = c;
        break;
      case Kind::Size:
        if (hasValue)
          if (auto s = parseSize(value)) style_.size = s;
        break;
      case Kind::Bold:
        style_.bold = true;
        break;
      case Kind::Italic:
        style_.italic = true;
        break;
    }
    return true;
  }

  // Names must match exactly, in lower case and without spaces; otherwise the brackets stay text.
  static std::optional<Kind> kindOf(std::string_view name) {
    if (name == "color") return Kind::Color;
    if (name == "size") return Kind::Size;
    if (name == "b") return Kind::Bold;
    if (name == "i") return Kind::Italic;
    return std::nullopt;
  }

  void emit(std::string_view s) {
    if (!out_.empty() && out_.back().style == style_)
      out_.back().text += s;
    else
      out_.push_back({std::string(s), style_});
  }

  bool rich_;
  TextStyle style_;
  std::vector<Open> stack_;
  std::vector<TextRun> out_;
};
}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, bool richText) { return Parser(richText).run(text); }

std::string plainText(std::string_view text) {
  std::string out;
  for (auto& r : parseRichText(text)) out += r.text;
  return out;
}

}  // namespace engine::ui
