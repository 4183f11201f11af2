/*
 * Hashes bytes with OpenSSL's one-shot EVP_Digest and spells the digest as hexadecimal text,
 * throwing std::runtime_error when the call fails.
 */
#include "engine/codec/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine::codec {

std::string md5Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 digest failed");
  }
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first: byte 0x3a becomes "3a".
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0x0f]);
  }
  return out;
}

}  // namespace engine::codec
