/*
 * Pins the game's MD5 and Base64 text helpers to known results, and to what they give back when
 * the text cannot be converted. Both take the text and an encoding name, so the bytes they work on
 * depend on both. A failed conversion comes back as an ordinary string plus an error line in the
 * log, so a caller sees no exception.
 */
#include "game/cash/Encoder.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/LogCapture.h"

TEST(Encoder, Md5IsAlways32LowerCaseHexDigits) {
  struct Case {
    std::string text, digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},  // RFC 1321 test suite
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Encoder::EncodeMD5(c.text, "UTF-8"), c.digest) << c.text;
  const std::regex hex32("[0-9a-f]{32}");
  for (const char* text : {"红包", "desktop860000000000001123", "\x01?", "a b\nc"}) {
    std::string d = Encoder::EncodeMD5(text, "UTF-8");
    EXPECT_TRUE(std::regex_match(d, hex32)) << d;
  }
}

TEST(Encoder, Base64IsStandardPaddedAndUnbroken) {
  EXPECT_EQ(Encoder::EncodeBase64("", "UTF-8"), "");
  EXPECT_EQ(Encoder::EncodeBase64("f", "UTF-8"), "Zg==");
  EXPECT_EQ(Encoder::EncodeBase64("fo", "UTF-8"), "Zm8=");
  EXPECT_EQ(Encoder::EncodeBase64("foo", "UTF-8"), "Zm9v");
  EXPECT_EQ(Encoder::EncodeBase64("é", "UTF-8"), "w6k=");
  // The letter is two bytes in UTF-8 (C3 A9), hence one pad sign, but the single byte E9 here,
  // hence two.
  EXPECT_EQ(Encoder::EncodeBase64("é", "ISO-8859-1"), "6Q==");  // the named encoding's bytes
  // "+" and "/" of the standard alphabet, and no line breaks in long text.
  EXPECT_EQ(Encoder::EncodeBase64("?>>", "UTF-8"), "Pz4+");
  EXPECT_EQ(Encoder::EncodeBase64("???", "UTF-8"), "Pz8/");
  // 200 bytes give 268 characters, well past the 76 at which MIME-style encoders wrap.
  EXPECT_EQ(Encoder::EncodeBase64(std::string(200, 'x'), "UTF-8").find('\n'), std::string::npos);
}

TEST(Encoder, TextThatCannotBeEncodedIsLoggedAndBase64GivesItBack) {
  testsupport::LogCapture log;
  EXPECT_EQ(Encoder::EncodeBase64("红包", "NO-SUCH-ENCODING"), "红包");
  EXPECT_EQ(Encoder::EncodeMD5("红包", "NO-SUCH-ENCODING"), "");
  // One line from each of the two calls.
  EXPECT_EQ(log.count("cannot be encoded as NO-SUCH-ENCODING", engine::log::Level::Error), 2);
}
