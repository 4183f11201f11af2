#pragma once
// The game's decimal text of a float, and decimal rounding done on that same
// text. A float carries about 7 significant decimal digits, so both work on
// the value taken to 7 significant digits: 0.3f is 0.3, not 0.30000001.
#include <string>

namespace engine {

// At most 7 significant digits, trailing zeros dropped, never an exponent:
// 38.8f -> "38.8", 3 -> "3", 0.3f -> "0.3", -0.01f -> "-0.01", 1e7f -> "10000000".
std::string floatText(float value);

// value taken to 7 significant digits, then rounded to `decimals` places with
// halves away from zero: (2.345678f, 2) -> 2.35, (0.125f, 2) -> 0.13,
// (-0.125f, 2) -> -0.13. NaN and infinities come back unchanged.
float roundDecimalsHalfAway(float value, int decimals);

// value taken to 7 significant digits (as floatText writes it), times
// 10^places, rounded down to a whole number. Counting in the written digits
// keeps what is shown: (2.37f, 4) -> 23700, where 2.37f * 10000 in single
// precision is 23699.998. NaN gives 0; results beyond long long saturate.
long long floorShownTimesPowerOfTen(float value, int places);

}  // namespace engine
