/*
 * Runs a table of markup strings through parseRichText and compares the result run by run: the
 * text, an optional colour and an optional size. An optional left empty means the run must carry
 * no override of its own, so a tag whose value can't be used is told apart from one that took
 * effect. Two smaller tests cover plainText and parsing with markup switched off.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

struct Expect {
  std::string text;
  std::optional<std::uint32_t> color;  // 0xRRGGBBAA
  std::optional<float> size;
};

struct Case {
  const char* name;
  const char* input;
  std::vector<Expect> runs;
};

// Neighbouring stretches with the same style are expected as one run: the two bad size tags around
// x and y give the single run "xy", not two unstyled ones.
std::vector<Case> cases() {
  return {
      {"plain", "提现", {{"提现", {}, {}}}},
      {"colour span", "过<color=#f1291d>6</color>关即可提现",
       {{"过", {}, {}}, {"6", 0xf1291dff, {}}, {"关即可提现", {}, {}}}},
      {"nested size in colour", "获得现金奖励<color=#f1291d><size=54>1.5</size></color>元",
       {{"获得现金奖励", {}, {}}, {"1.5", 0xf1291dff, 54.f}, {"元", {}, {}}}},
      // Five hex digits: the tags still pair up, the text keeps its own colour.
      {"five-digit colour", "+<color=#fffff><size=84>0.3</size></color>元",
       {{"+", {}, {}}, {"0.3", {}, 84.f}, {"元", {}, {}}}},
      {"size without value", "看<size>3</size>视频即可提现", {{"看3视频即可提现", {}, {}}}},
      {"named colour and quotes", "<color=\"red\">a</color><color='#00ff0080'>b</color>",
       {{"a", 0xff0000ffu, {}}, {"b", 0x00ff0080u, {}}}},
      {"short hex", "<color=#f00>x</color>", {{"x", 0xff0000ffu, {}}}},
      {"unknown tag is text", "a<foo>b", {{"a<foo>b", {}, {}}}},
      {"unclosed bracket is text", "1 < 2", {{"1 < 2", {}, {}}}},
      {"stray closer dropped", "a</color>b", {{"ab", {}, {}}}},
      {"unclosed span runs to the end", "<color=#00ff00>go", {{"go", 0x00ff00ffu, {}}}},
      {"bad size value", "<size=abc>x</size><size=-4>y</size>", {{"xy", {}, {}}}},
      {"escaped line break", "今日视频次数达标\\n明日", {{"今日视频次数达标\n明日", {}, {}}}},
      {"real line break", "a\nb", {{"a\nb", {}, {}}}},
      {"empty", "", {}},
      {"lone bracket at end", "abc<", {{"abc<", {}, {}}}},
      {"empty tag is text", "<>", {{"<>", {}, {}}}},
  };
}

TEST(RichTextTest, ParsesTheGameMarkup) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    auto runs = parseRichText(c.input);
    // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      // Must hold before the colours are compared, since both optionals are dereferenced below.
      ASSERT_EQ(runs[i].style.color.has_value(), c.runs[i].color.has_value());
      if (c.runs[i].color) {
        const Color& col = *runs[i].style.color;
        // Packs the channels as 0xRRGGBBAA. The cast on red keeps a value such as 0xf1 << 24 out
        // of signed int.
        std::uint32_t v = (std::uint32_t(col.r8()) << 24) | (col.g8() << 16) | (col.b8() << 8) | col.a8();
        EXPECT_EQ(v, *c.runs[i].color);
      }
      EXPECT_EQ(runs[i].style.size, c.runs[i].size);
    }
  }
}

TEST(RichTextTest, PlainTextDropsMarkupAndKeepsBreaks) {
  EXPECT_EQ(plainText("满足条件即可获得额外\n<color=#DC142D>提现机会</color>哦"), "满足条件即可获得额外\n提现机会哦");
  EXPECT_EQ(plainText("<b>粗</b><i>斜</i>"), "粗斜");
}

TEST(RichTextTest, WithoutRichTextTagsAreText) {
  auto runs = parseRichText("<color=#ff0000>x</color>", false);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<color=#ff0000>x</color>");
}

}  // namespace
}  // namespace engine::ui
