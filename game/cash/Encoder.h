#pragma once
// Digest and transport encodings of the red-packet server's requests.
#include <string>

class Encoder {
 public:
  // MD5 of code's bytes in the encoding code_type, as 32 lower-case hex
  // digits. An encoding that cannot be used logs an error and answers an
  // empty text (a signature no server accepts).
  static std::string EncodeMD5(const std::string& code, const std::string& code_type);
  // Standard Base64 of code's bytes in code_type (padded, no line breaks).
  // When the text cannot be encoded it logs and answers code unchanged.
  static std::string EncodeBase64(const std::string& code, const std::string& code_type);
};
