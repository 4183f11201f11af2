/*
 * Converts between calendar fields, text and one signed count of milliseconds since 1970, which is
 * the whole state of a DateTime. Both parsers check the layout first, then the digits, then the
 * ranges, and only then build the count through fromParts. The accessors go the other way,
 * splitting the count with divisions that round down so that times before 1970 work as well.
 */
#include "engine/core/DateTime.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {
// Days from civil and back (proleptic Gregorian), after H. Hinnant.
std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day falls at the very end; January and February
  // belong to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // March is month 0 here and February month 11. For 1970-01-01 the year is 1969, era 4, yoe 369,
  // doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives day 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + std::int64_t(doe) - 719468;
}

struct Civil {
  int y;
  unsigned m, d;
};
Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters only on the final day of
  // the 400 years, which would otherwise count as a year too many.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = std::int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {int(y + (m <= 2)), m, d};
}

// Rounds down where plain division rounds toward zero. One millisecond before 1970 is thus day -1,
// hour 23, rather than day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year and 1900 is not. The month must be 1 to 12, as it indexes the table; the
  // parsers test it before they call.
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

bool readInt(std::string_view s, size_t pos, size_t len, int& out) {
  if (pos + len > s.size()) return false;
  int v = 0;
  for (size_t i = pos; i < pos + len; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}
}  // namespace

// Checks no ranges: hours, minutes and seconds beyond their limits carry over, so 23:59:60 becomes
// 00:00:00 of the next day.
DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  std::int64_t days = daysFromCivil(year, unsigned(month), unsigned(day));
  return DateTime(((days * 24 + hour) * 60 + minute) * 60000 + std::int64_t(second) * 1000 + millisecond);
}

std::optional<DateTime> DateTime::parse(std::string_view s) {
  int y, mo, d, h, mi, se;
  // The length is tested first, which makes the fixed positions after it valid to index.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return {};
  if (!readInt(s, 0, 4, y) || !readInt(s, 5, 2, mo) || !readInt(s, 8, 2, d) || !readInt(s, 11, 2, h) ||
      !readInt(s, 14, 2, mi) || !readInt(s, 17, 2, se))
    return {};
  if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || se > 59) return {};
  return fromParts(y, mo, d, h, mi, se);
}

std::optional<std::int64_t> DateTime::parseHttpDateUtcMs(std::string_view s) {
  // "Fri, 18 Dec 2026 02:03:00 GMT"
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  if (s.size() != 29 || s[3] != ',' || s[4] != ' ' || s[7] != ' ' || s[11] != ' ' || s[16] != ' ' ||
      s[19] != ':' || s[22] != ':' || s.substr(25) != " GMT")
    return {};
  int d, y, h, mi, se, mo = 0;
  if (!readInt(s, 5, 2, d) || !readInt(s, 12, 4, y) || !readInt(s, 17, 2, h) || !readInt(s, 20, 2, mi) ||
      !readInt(s, 23, 2, se))
    return {};
  for (int i = 0; i < 12; ++i)
    if (s.substr(8, 3) == months[i]) mo = i + 1;
  // Second 60 is let through for a leap second and carries into the next minute. The weekday's
  // letters are not compared with the date.
  if (mo == 0 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || se > 60) return {};
  return fromParts(y, mo, d, h, mi, se).ms_;
}

std::string DateTime::toText() const {
  char buf[32];
  // Milliseconds are dropped. Years 0 to 9999 give the 19 characters that parse() requires.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                second());
  return buf;
}

int DateTime::year() const { return civilFromDays(floorDiv(ms_, 86400000)).y; }
int DateTime::month() const { return int(civilFromDays(floorDiv(ms_, 86400000)).m); }
int DateTime::day() const { return int(civilFromDays(floorDiv(ms_, 86400000)).d); }
int DateTime::hour() const { return int(floorDiv(ms_, 3600000) - floorDiv(ms_, 86400000) * 24); }
int DateTime::minute() const { return int(floorDiv(ms_, 60000) - floorDiv(ms_, 3600000) * 60); }
int DateTime::second() const { return int(floorDiv(ms_, 1000) - floorDiv(ms_, 60000) * 60); }
int DateTime::millisecond() const { return int(ms_ - floorDiv(ms_, 1000) * 1000); }
int DateTime::dayOfWeek() const {
  std::int64_t days = floorDiv(ms_, 86400000);
  // The remainder lies between -6 and 6, and adding 11 makes it positive: day 0 gives 4
  // (Thursday), day -1 gives 3.
  return int(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

DateTime DateTime::addSeconds(double seconds) const {
  // Rounds to the nearest millisecond, so 0.0006 s adds 1 ms where a plain cast would add nothing.
  return DateTime(ms_ + std::int64_t(std::llround(seconds * 1000.0)));
}

DateTime DateTime::date() const { return DateTime(floorDiv(ms_, 86400000) * 86400000); }

}  // namespace engine
