/*
 * Pins down how floats are shown, rounded and floored as decimal text rather than as raw binary
 * values. The three functions under test share one idea: a float stands for its value at seven
 * significant digits, and further work starts from there. Each test walks a table of inputs and
 * exact results.
 */
#include "engine/codec/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

TEST(FloatText, SevenSignificantDigitsNoTrailingZerosNoExponent) {
  // 0.1f + 0.2f is slightly above 0.3, but at seven digits it is 0.3000000 and the zeros are
  // dropped. 12345678 has eight digits, so it is rounded to 1234568 and filled up with a zero.
  const std::vector<std::pair<float, const char*>> cases = {
      {38.8f, "38.8"},     {3.0f, "3"},          {0.3f, "0.3"},       {0.0f, "0"},
      {-0.0f, "0"},        {-0.01f, "-0.01"},    {1.23f, "1.23"},     {100.99f, "100.99"},
      {1234567.0f, "1234567"}, {12345678.0f, "12345680"}, {0.0001f, "0.0001"},
      {0.1f + 0.2f, "0.3"}, {2.5e-6f, "0.0000025"}, {298.01f, "298.01"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(engine::floatText(value), text) << text;
}

TEST(FloatText, RoundsAtTheSevenDigitValueWithHalvesAwayFromZero) {
  struct Case { float in; int decimals; float out; };
  const std::vector<Case> cases = {
      {2.345678f, 2, 2.35f}, {0.125f, 2, 0.13f}, {-0.125f, 2, -0.13f}, {3.0f, 2, 3.0f},
      {2.675f, 2, 2.68f},    // the float is 2.67499995; at 7 digits it is 2.675000
      {0.004f, 2, 0.0f},     {0.005f, 2, 0.01f}, {9.995f, 2, 10.0f}, {99.999f, 2, 100.0f},
      {1.2345f, 0, 1.0f},    {0.5f, 0, 1.0f},    {123456.7f, 2, 123456.7f},
  };
  for (const Case& c : cases) {
    // The comparison is exact, so the result must be the very float that the decimal literal
    // gives.
    EXPECT_EQ(engine::roundDecimalsHalfAway(c.in, c.decimals), c.out) << c.in;
  }
  // Kept out of the table because NaN never equals itself.
  EXPECT_TRUE(std::isnan(engine::roundDecimalsHalfAway(NAN, 2)));
}

TEST(FloatText, FloorOfTheShownValueScaledByAPowerOfTen) {
  struct Case { float in; int places; long long out; };
  // Floor goes toward minus infinity: -1.23456 at 4 places is -12345.6 and gives -12346. Negative
  // places divide, so 42 at -1 is 4.2 and gives 4. Results too large for long long stop at its
  // limits, and NaN gives 0.
  const std::vector<Case> cases = {
      {2.37f, 4, 23700},      // 2.37f * 10000 in single precision is 23699.998
      {0.3f, 4, 3000},        {1.2345f, 4, 12345},   {0.0f, 4, 0},         {-0.0f, 4, 0},
      {1.23456f, 4, 12345},   // digits beyond the places are cut (floor)
      {-1.23456f, 4, -12346}, {-2.37f, 4, -23700},   {0.00001f, 4, 0},     {-0.00001f, 4, -1},
      {1234567.0f, 4, 12345670000LL}, {12345678.0f, 2, 1234568000LL},  // 7 digits then zeros
      {999.99f, 2, 99999},    {5.5f, 0, 5},          {-5.5f, 0, -6},       {42.0f, -1, 4},
      {1e30f, 4, std::numeric_limits<long long>::max()}, {-1e30f, 4, std::numeric_limits<long long>::min()},
      {INFINITY, 4, std::numeric_limits<long long>::max()}, {NAN, 4, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::floorShownTimesPowerOfTen(c.in, c.places), c.out) << c.in;
}
