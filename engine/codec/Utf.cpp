/*
 * Converts between UTF-8, UTF-16 and code points, putting Replacement where input is malformed.
 * utf8ToUtf16 goes through decodeUtf8, and utf16ToUtf8 joins surrogate pairs and hands each code
 * point to appendUtf8. No function reports an error.
 */
#include "engine/codec/Utf.h"

namespace engine::utf {

namespace {
bool isSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// Smallest code point that needs n bytes: shorter forms are refused.
char32_t smallestOf(int n) { return n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000; }
}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A stray continuation byte, an impossible lead byte or a sequence cut off by the end costs
    // one byte and yields one Replacement.
    if (n == 0 || i + n > s.size()) {
      out.push_back(Replacement);
      ++i;
      continue;
    }
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      unsigned char d = s[i + k];
      if ((d >> 6) != 2) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (ok && n > 1 && (cp < smallestOf(n) || cp > 0x10FFFF || isSurrogate(cp))) ok = false;
    out.push_back(ok ? cp : Replacement);
    // After a bad sequence only its first byte is skipped, so a valid character inside it
    // survives: E2 82 41 gives two Replacements and then "A".
    i += ok ? n : 1;
  }
  return out;
}

void appendUtf8(char32_t cp, std::string& out) {
  if (cp > 0x10FFFF || isSurrogate(cp)) cp = Replacement;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char32_t cp : decodeUtf8(text)) {
    if (cp < 0x10000) {
      out += char16_t(cp);
    } else {
      // U+1F600 less 0x10000 is 0xF600; its upper ten bits 0x3D give D83D and its lower ten 0x200
      // give DE00.
      cp -= 0x10000;
      out += char16_t(0xD800 + (cp >> 10));
      out += char16_t(0xDC00 + (cp & 0x3FF));
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      appendUtf8(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
      // The low half was used with the high one, so it is stepped over.
      ++i;
    } else {
      appendUtf8(isSurrogate(u) ? Replacement : u, out);
    }
  }
  return out;
}

}  // namespace engine::utf
