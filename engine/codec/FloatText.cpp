#include "engine/codec/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {
namespace {

// value = (negative ? -1 : 1) * 0.d1d2...d7 * 10^(pointAt), digits "d1..d7".
struct Decimal7 {
  bool negative = false;
  std::string digits;  // 7 digits, the first nonzero unless the value is 0
  int pointAt = 0;     // digits before the decimal point (may be <= 0 or > 7)
};

Decimal7 decompose(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));  // d.dddddde±x
  Decimal7 d;
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  d.digits.push_back(*p++);
  if (*p == '.') ++p;
  while (*p >= '0' && *p <= '9') d.digits.push_back(*p++);
  int exponent = (*p == 'e' || *p == 'E') ? std::atoi(p + 1) : 0;
  d.pointAt = exponent + 1;
  if (d.digits.find_first_not_of('0') == std::string::npos) {
    d.pointAt = 1;
    d.negative = false;
  }
  return d;
}

// Fixed notation of a digit string with the point after `pointAt` digits,
// zeros after the point dropped.
std::string fixed(bool negative, const std::string& digits, int pointAt) {
  std::string intPart, fracPart;
  if (pointAt <= 0) {
    intPart = "0";
    fracPart = std::string(static_cast<size_t>(-pointAt), '0') + digits;
  } else if (pointAt >= static_cast<int>(digits.size())) {
    intPart = digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
  } else {
    intPart = digits.substr(0, static_cast<size_t>(pointAt));
    fracPart = digits.substr(static_cast<size_t>(pointAt));
  }
  while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
  size_t nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
  std::string out = intPart;
  if (!fracPart.empty()) out += "." + fracPart;
  if (negative && out != "0") out = "-" + out;
  return out;
}

}  // namespace

std::string floatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  Decimal7 d = decompose(value);
  return fixed(d.negative, d.digits, d.pointAt);
}

float roundDecimalsHalfAway(float value, int decimals) {
  if (!std::isfinite(value) || decimals < 0) return value;
  Decimal7 d = decompose(value);
  // Pad so that the point falls inside the digit string: 0.00123 becomes
  // "000123" with the point after the first digit.
  if (d.pointAt <= 0) {
    d.digits.insert(0, static_cast<size_t>(1 - d.pointAt), '0');
    d.pointAt = 1;
  }
  if (d.pointAt > static_cast<int>(d.digits.size())) {
    d.digits.append(static_cast<size_t>(d.pointAt) - d.digits.size(), '0');
  }
  const size_t keep = static_cast<size_t>(d.pointAt + decimals);
  if (keep < d.digits.size()) {
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
      size_t i = keep;
      while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
      if (i == 0) {
        d.digits.insert(d.digits.begin(), '1');
        ++d.pointAt;
      } else {
        ++d.digits[i - 1];
      }
    }
  }
  return std::strtof(fixed(d.negative, d.digits, d.pointAt).c_str(), nullptr);
}

long long floorShownTimesPowerOfTen(float value, int places) {
  if (std::isnan(value)) return 0;
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  if (std::isinf(value)) return value > 0 ? kMax : kMin;
  const Decimal7 d = decompose(value);
  const int pointAt = d.pointAt + places;  // digits of the scaled value before its point
  if (pointAt > 18) return d.negative ? kMin : kMax;  // 19 digits may not fit
  long long whole = 0;
  bool fraction = false;  // nonzero digits after the point
  for (int i = 0; i < static_cast<int>(d.digits.size()); ++i) {
    const int digit = d.digits[static_cast<size_t>(i)] - '0';
    if (i < pointAt) whole = whole * 10 + digit;
    else if (digit != 0) fraction = true;
  }
  for (int i = static_cast<int>(d.digits.size()); i < pointAt; ++i) whole *= 10;
  if (!d.negative) return whole;
  return fraction ? -whole - 1 : -whole;
}

}  // namespace engine
