/*
 * Checks parseHtmlColor on a table of texts, with nullopt marking those it must refuse, such as a
 * wrong digit count or a missing hash.
 */
#include "engine/render/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, ParsesHtmlForms) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> rgba;
  } cases[] = {
      {"#f1291d", 0xf1291dffu}, {"#F1291D", 0xf1291dffu}, {"#fff", 0xffffffffu}, {"#0008", 0x00000088u},
      {"#11223344", 0x11223344u}, {"white", 0xffffffffu}, {"Red", 0xff0000ffu},
      {"#fffff", std::nullopt}, {"#ggg", std::nullopt}, {"", std::nullopt}, {"#", std::nullopt},
      {"fff", std::nullopt}, {"#1234567", std::nullopt},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto col = parseHtmlColor(c.text);
    ASSERT_EQ(col.has_value(), c.rgba.has_value());
    if (col) {
      // Packs red into the top byte, so "#0008" gives 0x00000088. Red is widened first because
      // shifting an int by 24 could reach the sign bit.
      std::uint32_t v = (std::uint32_t(col->r8()) << 24) | (col->g8() << 16) | (col->b8() << 8) | col->a8();
      EXPECT_EQ(v, *c.rgba);
    }
  }
}

}  // namespace
}  // namespace engine
