/*
 * Checks that JSON from outside is either parsed or refused with a reason, and that its values
 * reach C++ variables only when they fit. parseJson answers an empty optional on a fault and fills
 * a string or a JsonFault; readField and numberAs then take values out of the parsed document. A
 * field that is absent, of another kind or out of range leaves the variable as it was.
 */
#include "engine/codec/Json.h"

#include <gtest/gtest.h>

using engine::codec::Json;
using engine::codec::parseJson;
using engine::codec::readField;

TEST(Json, ParseReportsDamagedTextInsteadOfThrowing) {
  std::string why;
  EXPECT_FALSE(parseJson("{\"a\":", &why).has_value());
  EXPECT_FALSE(why.empty());
  ASSERT_TRUE(parseJson("{\"a\":1}").has_value());
}

TEST(Json, MissingOrMismatchedFieldsKeepTheirDefaults) {
  // 3.9 read into an int is cut to 3, but the string "7" is not turned into a number.
  Json j = *parseJson(R"({"n": 3.9, "s": "x", "b": true, "wrong": "7"})");
  int n = 0, wrong = 5, absent = 9;
  std::string s = "d";
  bool b = false;
  readField(j, "n", n);
  readField(j, "s", s);
  readField(j, "b", b);
  readField(j, "wrong", wrong);
  readField(j, "absent", absent);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(s, "x");
  EXPECT_TRUE(b);
  EXPECT_EQ(wrong, 5);
  EXPECT_EQ(absent, 9);
}

// nested(3) gives "[[[1]]]", so depth counts the arrays around the inner text.
std::string nested(int depth, const std::string& inner = "1") {
  return std::string(std::size_t(depth), '[') + inner + std::string(std::size_t(depth), ']');
}

TEST(Json, OutsideTextThatNoReaderCanHoldIsRefusedWithAReason) {
  struct Case {
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {R"({"y": 1e400})", "number overflow"},
      {R"({"y": -1e400})", "number overflow"},
      {nested(70000), "nested deeper than 256 levels"},
      {R"({"id": )" + nested(300) + "}", "nested deeper than"},
      {"{\"a\": 1} // note", "syntax error"},
  };
  for (const auto& c : cases) {
    engine::codec::JsonFault fault;
    EXPECT_FALSE(parseJson(c.text, &fault).has_value()) << c.reason;
    EXPECT_NE(fault.message.find(c.reason), std::string::npos) << fault.message;
    // The library's own "[json.exception" prefix must not reach the message.
    EXPECT_EQ(fault.message.find("[json.exception"), std::string::npos) << fault.message;
  }
  EXPECT_TRUE(parseJson(nested(255)).has_value());
  // The cast picks the JsonFault overload; a bare nullptr would fit the std::string pointer just
  // as well.
  EXPECT_TRUE(parseJson("{\"a\": 1} // note", static_cast<engine::codec::JsonFault*>(nullptr), {.comments = true}));
  engine::codec::JsonFault fault;
  parseJson("{\n  \"a\": ]", &fault);
  // Bytes count from 1: the brace and line break are 1 and 2, and the stray ] is the tenth.
  EXPECT_EQ(fault.byte, 10u);  // where the syntax fault lies
}

TEST(Json, NumbersAreReadOnlyIntoTypesThatHoldThem) {
  using engine::codec::numberAs;
  EXPECT_EQ(numberAs<int>(Json(3.9)), 3);
  EXPECT_EQ(numberAs<int>(Json(-2147483648LL)), std::numeric_limits<int>::min());
  // One above the int maximum is refused, while the minimum in the line before still fits.
  EXPECT_FALSE(numberAs<int>(Json(2147483648LL)));
  EXPECT_FALSE(numberAs<int>(Json(1.11111e66)));
  EXPECT_FALSE(numberAs<int>(Json(-1e10)));
  EXPECT_FALSE(numberAs<unsigned>(Json(-1)));
  // 1e300 is a fine double but far above the float maximum of about 3.4e38.
  EXPECT_FALSE(numberAs<float>(Json(1e300)));
  EXPECT_EQ(numberAs<float>(Json(1.5)), 1.5f);
  EXPECT_FALSE(numberAs<int>(Json("7")));
  int field = 5;
  readField(*parseJson(R"({"n": 1.11111e66})"), "n", field);
  EXPECT_EQ(field, 5) << "a number the field cannot hold keeps its default";
}
