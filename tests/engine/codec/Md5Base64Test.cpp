/*
 * Checks MD5 digests and Base64 in both directions against known values, with strings used as
 * plain byte containers. Decoding answers an optional, so malformed text (nothing) stays distinct
 * from empty text (an empty string).
 */
#include "engine/codec/Base64.h"
#include "engine/codec/Md5.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using engine::codec::base64Decode;
using engine::codec::base64Encode;
using engine::codec::md5Hex;

TEST(Md5, KnownDigests) {
  // The explicit length 3 keeps the NUL inside the input; built from the literal alone, the string
  // would end after "a".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
  };
  for (const auto& [input, digest] : cases) EXPECT_EQ(md5Hex(input), digest) << input;
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
      {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}, {"\xe7\xba\xa2\xe5\x8c\x85", "57qi5YyF"},  // 红包
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(base64Encode(plain), encoded);
    EXPECT_EQ(base64Decode(encoded), plain) << encoded;
  }
}

TEST(Base64, BinaryBytesSurviveARoundTrip) {
  std::string bytes;
  // Covers zero and the bytes above 0x7F. 256 is 85 groups of three plus one, so padding is
  // exercised too.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes);
  EXPECT_EQ(base64Decode("Zm9v\nYmFy\n"), "foobar");
}

TEST(Base64, RejectsMalformedText) {
  // In turn: padding missing, a foreign character, too much padding, padding first, data after
  // padding, and seven symbols with a space.
  for (const char* bad : {"Zm9", "Zm9v!", "Z===", "=Zm9", "Zm=v", "Zm9v YmF"}) {
    EXPECT_FALSE(base64Decode(bad).has_value()) << bad;
  }
}
