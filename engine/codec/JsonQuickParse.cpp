/*
 * Reads JSON text in one forward pass, by recursive descent, straight into a Json value.
 * quickParse builds a Reader whose document() takes one value with space around it; value()
 * chooses a reader by the first character, and object() and array() share sequence() and call back
 * into value() one level deeper. They all move the same cursor p_, which a successful step leaves
 * just past what it read. A false from any step passes straight up and becomes nullopt, with
 * neither reason nor place kept.
 */
#include "engine/codec/JsonQuickParse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine::codec::detail {

namespace {

// Keeps pointers into the text and a reference to the options, so both must outlive it. After a
// false, p_ and the target stay as the failing step left them, so a Reader serves one document
// only.
class Reader {
 public:
  Reader(std::string_view text, const JsonReadOptions& options)
      : p_(text.data()), end_(text.data() + text.size()), options_(options) {}

  bool document(Json& out) {
    if (!space() || !value(out, 0) || !space()) return false;
    // Text left over after the value is a fault: "1 2" stops at the 2 and is refused.
    return p_ == end_;
  }

 private:
  // Whitespace, and comments where the options allow them.
  bool space() {
    while (p_ < end_) {
      const char c = *p_;
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        ++p_;
      } else if (c == '/' && options_.comments) {
        if (p_ + 1 >= end_) return false;
        if (p_[1] == '/') {
          // The line break itself stays, and the outer loop then skips it as whitespace.
          p_ += 2;
          while (p_ < end_ && *p_ != '\n' && *p_ != '\r') ++p_;
        } else if (p_[1] == '*') {
          p_ += 2;
          for (;;) {
            if (p_ + 1 >= end_) return false;  // never closed
            if (p_[0] == '*' && p_[1] == '/') break;
            ++p_;
          }
          p_ += 2;
        } else {
          return false;
        }
      } else {
        break;
      }
    }
    return true;
  }

  bool literal(std::string_view word) {
    // The length is compared first, so the view never reaches past end_. Only a prefix is matched:
    // "truest" passes here and its "st" is refused by whoever reads on.
    if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  bool value(Json& out, int depth) {
    if (p_ >= end_) return false;
    switch (*p_) {
      case '{': return object(out, depth);
      case '[': return array(out, depth);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      // out is set before the word is checked; on a mismatch the false discards the whole
      // document.
      case 't': out = true; return literal("true");
      case 'f': out = false; return literal("false");
      case 'n': out = nullptr; return literal("null");
      default: return number(out);
    }
  }

  // The members of an object or the items of an array, after the opening
  // bracket: `item` reads one, a comma goes on to the next, `close` ends it.
  template <class Item>
  bool sequence(char close, Item item) {
    // value() has already seen the opening bracket, so it is skipped unchecked.
    ++p_;
    if (!space()) return false;
    // The empty form is handled only here, before the loop. After a comma an item is required, so
    // in "[1,]" the item reader meets the bracket and fails.
    if (p_ < end_ && *p_ == close) {
      ++p_;
      return true;
    }
    for (;;) {
      if (!item() || !space() || p_ >= end_) return false;
      if (*p_ == ',') {
        ++p_;
        if (!space()) return false;
        continue;
      }
      if (*p_ != close) return false;
      ++p_;
      return true;
    }
  }

  bool object(Json& out, int depth) {
    // depth counts the brackets already open around this one. The outermost has 0, so a maxDepth
    // of 256 accepts 256 nested levels and refuses the 257th, which also bounds the recursion.
    if (depth >= options_.maxDepth) return false;
    // A fresh object also clears what an earlier equal key stored in out, so two objects under one
    // key are not merged.
    out = Json::object();
    return sequence('}', [&] {
      std::string key;
      if (p_ >= end_ || *p_ != '"' || !string(key) || !space() || p_ >= end_ || *p_ != ':') return false;
      ++p_;
      // A later equal key replaces the earlier value, as in nlohmann's parser.
      return space() && value(out[key], depth + 1);
    });
  }

  bool array(Json& out, int depth) {
    if (depth >= options_.maxDepth) return false;
    out = Json::array();
    return sequence(']', [&] {
      Json item;
      if (!value(item, depth + 1)) return false;
      out.push_back(std::move(item));
      return true;
    });
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // The length of the well-formed UTF-8 sequence at p_ that starts with a
  // byte of 0x80 or more (no overlong forms, no surrogates, nothing past
  // U+10FFFF), or 0.
  std::size_t utf8Sequence() const {
    const auto* u = reinterpret_cast<const unsigned char*>(p_);
    // cont() compares with this count before it reads a byte, so a sequence cut off by the end of
    // the text gives 0.
    const std::size_t left = std::size_t(end_ - p_);
    auto cont = [&](std::size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
      return i < left && u[i] >= lo && u[i] <= hi;
    };
    const unsigned c = u[0];
    // C0 and C1 could start only overlong forms, so two-byte sequences begin at C2. Below, the
    // narrowed second byte does the same work: after E0 it must be at least A0 (else under
    // U+0800), after ED at most 9F (else a surrogate), after F0 at least 90 (else under U+10000),
    // after F4 at most 8F (else past U+10FFFF).
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
  }

  // UTF-8 text; an escape that names a surrogate half is left to the full
  // parser.
  bool string(std::string& out) {
    ++p_;  // the opening quote
    for (;;) {
      // Characters that need no decoding are gathered as a run and appended in one go, up to the
      // next quote or backslash.
      const char* run = p_;
      while (p_ < end_ && *p_ != '"' && *p_ != '\\') {
        const auto c = static_cast<unsigned char>(*p_);
        // JSON requires control characters to be escaped, so a raw line break within a string is a
        // fault.
        if (c < 0x20) return false;
        if (c < 0x80) {
          ++p_;
        } else if (std::size_t n = utf8Sequence()) {
          p_ += n;
        } else {
          return false;
        }
      }
      out.append(run, p_);
      if (p_ >= end_) return false;
      if (*p_ == '"') {
        ++p_;
        return true;
      }
      if (++p_ >= end_) return false;  // past the backslash
      switch (*p_++) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          if (end_ - p_ < 4) return false;
          int code = 0;
          for (int k = 0; k < 4; ++k) {
            const int h = hex(p_[k]);
            if (h < 0) return false;
            code = code * 16 + h;
          }
          if (code >= 0xD800 && code <= 0xDFFF) return false;
          p_ += 4;
          if (code < 0x80) {
            out += char(code);
          } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
          } else {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
          }
          break;
        }
        default: return false;
      }
    }
  }

  // JSON's number grammar; the kinds nlohmann gives: a whole number without
  // a sign unsigned, with one signed, either as a float when too large, and
  // a float for anything with a fraction or an exponent.
  bool number(Json& out) {
    const char* start = p_;
    const bool negative = p_ < end_ && *p_ == '-';
    if (negative) ++p_;
    // The grammar is checked by hand because from_chars alone also takes forms JSON forbids, such
    // as "inf" or "1.".
    if (p_ >= end_ || *p_ < '0' || *p_ > '9') return false;
    // A leading zero ends the integer part, so in "01" the 1 is left over and refused by the
    // caller.
    if (*p_ == '0') ++p_;
    else
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    bool whole = true;
    if (p_ < end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ >= end_ || *p_ < '0' || *p_ > '9') return false;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ >= end_ || *p_ < '0' || *p_ > '9') return false;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    // A whole number out of range for its 64-bit type falls through to the double below:
    // 18446744073709551616, one past the unsigned maximum, is stored as a float.
    if (whole) {
      if (negative) {
        std::int64_t i = 0;
        if (auto r = std::from_chars(start, p_, i); r.ec == std::errc() && r.ptr == p_) {
          out = i;
          return true;
        }
      } else {
        std::uint64_t u = 0;
        if (auto r = std::from_chars(start, p_, u); r.ec == std::errc() && r.ptr == p_) {
          out = u;
          return true;
        }
      }
    }
    double d = 0;
    auto r = std::from_chars(start, p_, d);
    // A number too large for a double, such as 1e400, is refused here.
    if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
    out = d;
    return true;
  }

  // Never passes end_; it must be compared with end_ before each read, since the text need not end
  // in a null.
  const char* p_;
  const char* end_;
  const JsonReadOptions& options_;
};

}  // namespace

std::optional<Json> quickParse(std::string_view text, const JsonReadOptions& options) {
  Json out;
  Reader reader(text, options);
  // On failure the partly built document is dropped here and never reaches the caller.
  if (!reader.document(out)) return std::nullopt;
  return out;
}

}  // namespace engine::codec::detail
