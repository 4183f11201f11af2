/*
 * Converts between bytes and padded Base64 text, leaving the raw conversion to OpenSSL's block
 * functions and doing the sizing and checking here. Decoding gives nothing for malformed text, but
 * an empty string for empty or blank text.
 */
#include "engine/codec/Base64.h"

#include <openssl/evp.h>

#include <cctype>
#include <vector>

namespace engine::codec {

std::string base64Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8. The NUL
  // that EVP_EncodeBlock adds lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) clean.push_back(c);
  }
  if (clean.empty()) return std::string{};
  if (clean.size() % 4 != 0) return std::nullopt;
  // EVP_DecodeBlock accepts '=' anywhere and does not report padding, so the
  // padding is checked here and its bytes cut off afterwards.
  size_t pad = 0;
  if (clean.back() == '=') ++pad;
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++pad;
  // Any '=' outside the counted padding fails here, as in "ab=c".
  for (size_t i = 0; i + pad < clean.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(clean[i]);
    if (!(std::isalnum(c) || c == '+' || c == '/')) return std::nullopt;
  }
  std::string out(clean.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(clean.data()),
                          static_cast<int>(clean.size()));
  if (n < 0) return std::nullopt;
  // "Zg==" decodes to 3 bytes; taking off its padding of 2 leaves "f".
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

}  // namespace engine::codec
