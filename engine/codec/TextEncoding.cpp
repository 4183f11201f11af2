/*
 * Converts UTF-8 text to a named encoding. A UTF-8 target needs only validUtf8 and a copy; any
 * other name goes to iconv, which is drained through a fixed buffer into the result. A failure at
 * any stage gives nothing, never a partial result.
 */
#include "engine/codec/TextEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace engine::codec {

namespace {

// Case, dashes and underscores are ignored, so "UTF-8", "utf8" and "Utf_8" all match.
bool isUtf8Name(std::string_view name) {
  std::string n;
  for (char c : name)
    if (c != '-' && c != '_') n.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  return n == "utf8";
}

// Whether s is well-formed UTF-8 (no overlongs, surrogates or values past
// U+10FFFF), so the UTF-8 case answers the same as a real conversion would.
bool validUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    unsigned cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    for (size_t k = 1; k < len; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    // Indexed by sequence length: C0 80 decodes to 0, below the 0x80 that two bytes require, and
    // is refused.
    static const unsigned minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += len;
  }
  return true;
}

}  // namespace

std::optional<std::string> encodeFromUtf8(std::string_view utf8, std::string_view encoding) {
  if (isUtf8Name(encoding)) {
    if (!validUtf8(utf8)) return std::nullopt;
    return std::string(utf8);
  }
  iconv_t cd = iconv_open(std::string(encoding).c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  // iconv takes a non-const input pointer, hence the copy.
  std::string in(utf8);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char buffer[1024];
  bool ok = true;
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, sizeof buffer - outLeft);
    // E2BIG only means the buffer is full. iconv has advanced inPtr and inLeft, so the next round
    // continues from there.
    if (r == size_t(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  if (ok) {
    // Encodings with shift states end with their closing sequence.
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1)) ok = false;
    out.append(buffer, sizeof buffer - outLeft);
  }
  // Reached on success and failure alike, so the descriptor is released once.
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace engine::codec
