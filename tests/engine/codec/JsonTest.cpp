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
