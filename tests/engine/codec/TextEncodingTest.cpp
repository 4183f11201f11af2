/*
 * Checks conversion from UTF-8 to a named encoding, with an empty optional for an unknown name,
 * broken input or unwritable characters.
 */
#include "engine/codec/TextEncoding.h"

#include <gtest/gtest.h>

using engine::codec::encodeFromUtf8;

TEST(TextEncoding, Utf8NamesPassTheTextThroughAndOtherEncodingsConvert) {
  EXPECT_EQ(encodeFromUtf8("红包123", "UTF-8"), "红包123");
  EXPECT_EQ(encodeFromUtf8("红包", "utf8"), "红包");
  // 红 in GBK is 0xBA 0xEC.
  EXPECT_EQ(encodeFromUtf8("红", "GBK"), std::string("\xBA\xEC"));
  // Low byte first and no byte order mark; the length 2 keeps the NUL.
  EXPECT_EQ(encodeFromUtf8("A", "UTF-16LE"), std::string("A\0", 2));
}

TEST(TextEncoding, UnknownEncodingsAndBrokenTextAnswerNothing) {
  EXPECT_FALSE(encodeFromUtf8("abc", "NO-SUCH-ENCODING"));
  // Even UTF-8 to UTF-8 is validated, not just copied.
  EXPECT_FALSE(encodeFromUtf8("\xC3(", "UTF-8"));          // cut-off sequence
  EXPECT_FALSE(encodeFromUtf8("\xED\xA0\x80", "UTF-8"));   // a surrogate
  EXPECT_FALSE(encodeFromUtf8("\xC0\xAF", "UTF-8"));       // overlong '/'
  EXPECT_FALSE(encodeFromUtf8("红", "ASCII"));             // not writable there
}
