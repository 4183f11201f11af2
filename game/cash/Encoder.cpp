/*
 * Turns UTF-8 text into the bytes of a named encoding first, then digests or Base64-encodes those
 * bytes.
 */
#include "game/cash/Encoder.h"

#include "engine/codec/Base64.h"
#include "engine/codec/Md5.h"
#include "engine/codec/TextEncoding.h"
#include "game/core/Debug_ger.h"

std::string Encoder::EncodeMD5(const std::string& code, const std::string& code_type) {
  auto bytes = engine::codec::encodeFromUtf8(code, code_type);
  if (!bytes) {
    Debug_ger::LogError("EncodeMD5: the text cannot be encoded as " + code_type);
    return {};
  }
  // For example, "abc" as UTF-8 gives 900150983cd24fb0d6963f7d28e17f72.
  return engine::codec::md5Hex(*bytes);
}

std::string Encoder::EncodeBase64(const std::string& code, const std::string& code_type) {
  auto bytes = engine::codec::encodeFromUtf8(code, code_type);
  if (!bytes) {
    Debug_ger::LogError("EncodeBase64: the text cannot be encoded as " + code_type);
    return code;
  }
  // For example, "abc" as UTF-8 gives YWJj.
  return engine::codec::base64Encode(*bytes);
}
