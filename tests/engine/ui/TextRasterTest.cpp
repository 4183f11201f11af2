/*
 * Checks text drawing by its outcome: line counts, measured sizes and the number of pixels in a
 * given colour, not by comparing stored pictures. measureText supplies the reference widths and
 * heights that the layout and wrapping tests build on, so the limits follow the installed font.
 * The last test feeds sizes, bytes and lengths outside the ordinary range and holds the image to a
 * width of 4096.
 */
#include "engine/ui/TextRaster.h"

#include <gtest/gtest.h>

#include "engine/render/Font.h"

namespace engine::ui {
namespace {

// Counts pixels whose colour is close to c and clearly visible.
int countNear(const PixelImage& img, Color c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      Color p = img.pixel(x, y);
      // The alpha limit and the 0.1 tolerance per channel leave out the faint, blended pixels at
      // glyph edges.
      if (p.a > 0.5f && std::abs(p.r - c.r) < 0.1f && std::abs(p.g - c.g) < 0.1f && std::abs(p.b - c.b) < 0.1f) ++n;
    }
  return n;
}

TEST(TextRasterTest, FindsTheCjkFont) {
  EXPECT_NE(Fonts::fontFile().find("wqy"), std::string::npos) << Fonts::fontFile();
  EXPECT_NE(Fonts::font(30), nullptr);
}

TEST(TextRasterTest, DrawsChineseWithTagColours) {
  TextParams p;
  p.text = "过<color=#ff0000>6</color>关即可提现";
  p.color = Color::white();
  p.fontSize = 40;
  auto r = rasteriseText(p);
  ASSERT_FALSE(r.image.empty());
  EXPECT_EQ(r.lines, 1);
  EXPECT_GT(r.size.x, 40 * 5);  // six characters of about one em each
  EXPECT_GT(countNear(r.image, Color{1, 0, 0}), 20);
  EXPECT_GT(countNear(r.image, Color{1, 1, 1}), 100);
}

TEST(TextRasterTest, SizeTagsAndBreaksChangeTheLayout) {
  TextParams p;
  p.fontSize = 30;
  p.text = "元";
  Vec2 one = measureText(p);
  p.text = "<size=60>元</size>";
  Vec2 big = measureText(p);
  // The size doubles from 30 to 60; 1.7 instead of 2 leaves room for rounding and line spacing.
  EXPECT_GT(big.x, one.x * 1.7f);
  EXPECT_GT(big.y, one.y * 1.7f);
  p.text = "元\n元";
  auto two = rasteriseText(p);
  EXPECT_EQ(two.lines, 2);
  EXPECT_GT(two.size.y, one.y * 1.8f);
  // The quoted malformed forms draw (as their plain text) rather than fail.
  for (const char* s : {"+<color=#fffff><size=84>{0}</size></color>元", "看<size>{0}</size>视频即可提现", "<<>>"}) {
    p.text = s;
    EXPECT_FALSE(rasteriseText(p).image.empty()) << s;
  }
}

TEST(TextRasterTest, WrapsCjkAnywhereAndLatinAtSpaces) {
  TextParams p;
  p.fontSize = 30;
  p.text = "一二三四五六七八九十";
  float w = measureText(p).x;
  // Half of ten equal characters is five to a line; the extra pixel keeps rounding from pushing
  // the fifth onto a third line.
  p.wrapWidth = w / 2 + 1;
  auto r = rasteriseText(p);
  EXPECT_EQ(r.lines, 2);
  EXPECT_LE(r.size.x, p.wrapWidth + 1);
  p.text = "hello world";
  // Wide enough for "hello w" but not for the whole phrase, so a second line is needed.
  p.wrapWidth = measureText({.text = "hello w", .fontSize = 30}).x;
  EXPECT_EQ(rasteriseText(p).lines, 2);
}

TEST(TextRasterTest, EmptyTextHasNoImage) {
  EXPECT_TRUE(rasteriseText({}).image.empty());
  EXPECT_EQ(measureText({}).x, 0);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

TEST(TextRasterTest, OddInputsDrawSomethingSensibleOrNothing) {
  // In the broken utf-8 row the b is appended separately, because "\xfeb" in one literal would be
  // read as a single hex escape.
  struct Case {
    const char* name;
    TextParams p;
    bool expectImage;
  } cases[] = {
      {"zero size", {.text = "元", .fontSize = 0}, true},
      {"negative size", {.text = "元", .fontSize = -20}, true},
      {"huge size tag", {.text = "<size=100000>元</size>", .fontSize = 30}, true},
      {"one pixel wrap", {.text = "提现机会", .fontSize = 30, .wrapWidth = 1}, true},
      {"broken utf-8", {.text = std::string("a\xff\xfe") + "b", .fontSize = 30}, true},
      {"only markup", {.text = "<color=#ff0000></color>", .fontSize = 30}, false},
      {"only breaks", {.text = "\n\n", .fontSize = 30}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = rasteriseText(c.p);
    EXPECT_EQ(!r.image.empty(), c.expectImage);
    EXPECT_LE(r.image.width(), 4096);
  }
  TextParams longLine{.text = std::string(5000, 'x'), .fontSize = 30};
  auto r = rasteriseText(longLine);
  // 5000 letters at size 30 run well past the limit, so the width must land exactly on 4096.
  EXPECT_EQ(r.image.width(), 4096);
}

}  // namespace
}  // namespace engine::ui
