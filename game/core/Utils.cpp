/*
 * Converts between yuan, red tickets and fen, and turns time spans and timestamps into texts and
 * numbers, keeping no state of its own. YuanToHB is the base of the amount path: FenToCover rounds
 * its tickets up to fen, which the header's balance checks compare with the balance's own fen. The
 * countdowns share one helper that picks the text form by a flag. The day-end functions without an
 * argument pass in the network clock's time, while the timestamp functions go through the device's
 * zone and throw FormatError on text they cannot read.
 */
#include "game/core/Utils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/codec/FloatText.h"
#include "engine/core/DeviceClock.h"
#include "game/core/Debug_ger.h"
#include "game/core/NetTime.h"

namespace {
constexpr long long kMsPerDay = 86400000LL;
constexpr int kHBPlaces = 4;  // 10,000 red tickets a yuan

std::string twoDigits(long long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}

// With maxPro 10, a span of 90,000 ms holds 1 whole minute and gives ("01:30", 8). A span under a
// minute gives maxPro - 1, so the full maxPro is reached only once the time is up.
std::pair<std::string, int> countdown(Utils::DateTime one, Utils::DateTime two, int maxPro, bool withHours) {
  const long long ms = two.milliseconds() - one.milliseconds();
  if (ms <= 0) return {"0", maxPro};
  const long long wholeMinutes = ms / 60000;
  return {withHours ? Utils::SpanText_hhmmss(ms) : Utils::SpanText_mmss(ms),
          maxPro - static_cast<int>(wholeMinutes) - 1};
}

engine::DateTime parseLocal(const std::string& date) {
  auto parsed = engine::DateTime::parse(date);
  if (!parsed) throw FormatError("not a date-time text: \"" + date + "\"");
  return *parsed;
}

// The zone offset is subtracted: at 480 minutes ahead of UTC, local 08:00 becomes 00:00 UTC.
long long localToUtcMs(engine::DateTime local) {
  return local.milliseconds() - static_cast<long long>(engine::DeviceClock::utcOffsetMinutes()) * 60000;
}
}  // namespace

int Utils::YuanToHB(float cash) {
  // The tickets of the amount as the player sees it written: 2.37 is 23700,
  // where floor(2.37f * 10000) in single precision would be 23699.
  const long long tickets = engine::floorShownTimesPowerOfTen(cash, kHBPlaces);
  // The limits are checked while the value is still 64 bits wide, before the cast could lose high
  // bits.
  if (tickets > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (tickets < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(tickets);
}

int Utils::FenToCover(float yuan) {
  const long long tickets = YuanToHB(yuan);
  // Both branches round up: 12,345 tickets need 124 fen, since 123 would fall short, and -150
  // tickets give -1 because integer division drops the fraction toward zero.
  const long long fen = tickets >= 0 ? (tickets + 99) / 100 : -(-tickets / 100);
  return static_cast<int>(fen);
}

std::string Utils::FenText(int fen) {
  // Widened first, because negating the smallest int would overflow.
  const long long f = fen;
  const long long magnitude = f < 0 ? -f : f;
  std::string text = (f < 0 ? "-" : "") + std::to_string(magnitude / 100);
  const int cents = static_cast<int>(magnitude % 100);
  if (cents != 0) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

// The integer division must come first, so that a part of a fen is dropped before the float
// division.
float Utils::YuanFromHB(int hb) { return static_cast<float>(hb / 100) / 100.0f; }

float Utils::SaveFloat_Two(float f) { return engine::roundDecimalsHalfAway(f, 2); }

std::string Utils::SpanText_mmss(long long milliseconds) {
  const long long s = milliseconds < 0 ? 0 : milliseconds / 1000;
  return twoDigits((s / 60) % 60) + ":" + twoDigits(s % 60);
}

std::string Utils::SpanText_hhmmss(long long milliseconds) {
  // Spans of a day or more keep counting hours (the game does not make them).
  const long long s = milliseconds < 0 ? 0 : milliseconds / 1000;
  return twoDigits(s / 3600) + ":" + twoDigits((s / 60) % 60) + ":" + twoDigits(s % 60);
}

std::pair<std::string, int> Utils::Dis_ProTwoTime(DateTime OneTime, DateTime TwoTime, int MaxPro) {
  return countdown(OneTime, TwoTime, MaxPro, false);
}

std::pair<std::string, int> Utils::Dis_ProTwoTime_TimeHb(DateTime OneTime, DateTime TwoTime, int MaxPro) {
  return countdown(OneTime, TwoTime, MaxPro, true);
}

std::string Utils::DisTwoTime(DateTime OneTime, DateTime TwoTime) {
  const long long ms = TwoTime.milliseconds() - OneTime.milliseconds();
  return ms <= 0 ? "0" : SpanText_mmss(ms);
}

std::string Utils::DisNextDayTime(DateTime now) {
  const DateTime end = DateTime::fromParts(now.year(), now.month(), now.day(), 23, 59, 59);
  return SpanText_hhmmss(end.milliseconds() - now.milliseconds());
}

std::pair<std::string, int> Utils::NextDayTimeDis_Progress(DateTime now) {
  const DateTime end = DateTime::fromParts(now.year(), now.month(), now.day(), 23, 59, 59);
  long long left = end.milliseconds() - now.milliseconds();
  if (left < 0) left = 0;  // the last fraction of a second of the day
  // The value runs from 1 to 24: at 10:00:00 there are 13:59:59 left, so 24 - 13 = 11, and in the
  // last hour no whole hour is left, which gives 24.
  return {SpanText_hhmmss(left), 24 - static_cast<int>(left / 3600000)};
}

std::string Utils::DisNextDayTime() { return DisNextDayTime(NetTime::This()->GetTimeNow()); }

std::pair<std::string, int> Utils::NextDayTimeDis_Progress() {
  return NextDayTimeDis_Progress(NetTime::This()->GetTimeNow());
}

bool Utils::IsOneDay(DateTime today, DateTime last) {
  return today.year() == last.year() && today.month() == last.month() && today.day() == last.day();
}

bool Utils::IsLXDay(DateTime today, DateTime last) {
  // Counts elapsed 24-hour periods, not calendar dates: 47 hours give 1 and pass, 48 hours give 2
  // and fail. A last time later than today gives zero or less and passes too.
  const long long days = (today.milliseconds() - last.milliseconds()) / kMsPerDay;  // toward zero
  Debug_ger::LogError("IsLXDay" + std::to_string(days));
  return days < 2;
}

int Utils::GetSJcuo(const std::string& date) {
  long long ms = localToUtcMs(parseLocal(date));
  return static_cast<int>(ms >= 0 ? ms / 1000 : -((-ms) / 1000));
}

long long Utils::GetLongSJcuo(const std::string& date) { return localToUtcMs(parseLocal(date)); }

std::string Utils::GetSJcuoToData(const std::string& SJcuo) {
  long long ms = 0;
  auto [end, ec] = std::from_chars(SJcuo.data(), SJcuo.data() + SJcuo.size(), ms);
  // from_chars stops at the first character it cannot use, so the end pointer is checked as well;
  // "123abc" is refused instead of being read as 123.
  if (SJcuo.empty() || ec != std::errc() || end != SJcuo.data() + SJcuo.size()) {
    throw FormatError("not a millisecond timestamp: \"" + SJcuo + "\"");
  }
  return engine::DeviceClock::toLocal(ms).toText();
}
