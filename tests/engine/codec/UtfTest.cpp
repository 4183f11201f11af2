#include "engine/codec/Utf.h"

#include <gtest/gtest.h>

using engine::utf::utf16ToUtf8;
using engine::utf::utf8ToUtf16;

TEST(Utf, ChineseAndEmojiRoundTripThroughUtf16AsSurrogatePairs) {
  const std::string text = "提现成功 🧧 x😀";
  std::u16string wide = utf8ToUtf16(text);
  EXPECT_EQ(wide, u"提现成功 🧧 x😀");
  EXPECT_EQ(wide.size(), 4u + 1 + 2 + 1 + 1 + 2);  // each emoji is a surrogate pair
  EXPECT_EQ(utf16ToUtf8(wide), text);
}

TEST(Utf, BrokenInputBecomesReplacementCharacters) {
  struct Case {
    std::string in;
    std::u16string out;
  };
  const Case cases[] = {
      {"a\xff" "b", u"a\uFFFDb"},            // a byte that starts nothing
      {"\xe6\x8f", u"\uFFFD\uFFFD"},         // a cut-off sequence
      {"\xc0\xaf", u"\uFFFD\uFFFD"},         // an overlong "/"
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate written in UTF-8
      {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.in), c.out) << c.in;
  // Lone surrogates from the Java side.
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD83D), u'b'}), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDE00)}), "\xEF\xBF\xBD");
}
