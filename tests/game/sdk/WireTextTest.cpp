/*
 * Runs tables of input and expected output through the wire text helpers: splitting at '#',
 * parsing booleans and 32-bit integers, and masking token values. Each loop streams the row's
 * input into the failure message, so a broken row names itself.
 */
#include "game/sdk/WireText.h"

#include <gtest/gtest.h>

using Zt::Wire::Split;

TEST(WireText, SplitHonoursItsLimit) {
  struct Case {
    const char* text;
    // Zero sets no limit. Otherwise it caps the number of pieces, and the last piece keeps its
    // separators: "0#get_user#a#b" at 3 ends in "a#b".
    size_t limit;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", 0, {""}},
      {"a", 0, {"a"}},
      {"a#b#c", 0, {"a", "b", "c"}},
      {"a##c#", 0, {"a", "", "c", ""}},
      {"0#get_user#a#b", 3, {"0", "get_user", "a#b"}},
      {"0#get_user", 3, {"0", "get_user"}},
      {"{}#true#x", 2, {"{}", "true#x"}},
      {"#", 2, {"", ""}},
      {"a#b", 1, {"a#b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.text, c.limit), c.pieces) << c.text << " / " << c.limit;
}

TEST(WireText, BooleansInAnyCaseAndIntegers) {
  struct BoolCase {
    const char* text;
    std::optional<bool> value;
  } bools[] = {{"true", true}, {"TRUE", true}, {"tRuE", true}, {" false ", false},
               {"False", false}, {"yes", std::nullopt}, {"1", std::nullopt}, {"", std::nullopt},
               {"truee", std::nullopt}};
  for (const auto& c : bools) EXPECT_EQ(Zt::Wire::ParseBool(c.text), c.value) << c.text;

  struct IntCase {
    const char* text;
    // One past 2147483647 gives nullopt instead of wrapping.
    std::optional<std::int32_t> value;
  } ints[] = {{"1000", 1000},         {"-5", -5},          {"+7", 7},
              {" 12 ", 12},           {"2147483647", 2147483647}, {"2147483648", std::nullopt},
              {"12a", std::nullopt},  {"", std::nullopt},  {"+-1", std::nullopt},
              {"1.5", std::nullopt}};
  for (const auto& c : ints) EXPECT_EQ(Zt::Wire::ParseInt32(c.text), c.value) << c.text;
}

TEST(WireText, TokensAreMaskedInJsonHeldInsideAJsonTextAndAcrossLineBreaks) {
  // Only a string value is replaced. Escaped quotes around it survive, an escaped quote inside it
  // does not end it, and the number 5 stays.
  const std::pair<std::string, std::string> cases[] = {
      {R"(0#a#"{\"access_token\":\"s3cr3t\"}")", R"(0#a#"{\"access_token\":\"***\"}")"},
      {"{\"apiToken\"\n :\t\"s3cr3t\"}", "{\"apiToken\"\n :\t\"***\"}"},
      {R"({"accessToken": "s3\"cr3t", "x": 1})", R"({"accessToken": "***", "x": 1})"},
      {R"({"apiToken": 5})", R"({"apiToken": 5})"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Zt::Wire::RedactTokens(in), out) << in;
}
