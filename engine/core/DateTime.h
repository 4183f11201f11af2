#pragma once
// A calendar date-time without a zone (the game uses local time throughout),
// to the millisecond. One text form everywhere: "YYYY-MM-DD HH:MM:SS",
// parsed back to the same second.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
 public:
  DateTime() = default;
  static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  // Milliseconds since 1970-01-01 00:00:00 of the same (zone-less) calendar.
  static DateTime fromMilliseconds(std::int64_t ms) { return DateTime(ms); }
  // A UTC instant seen at a fixed offset from UTC.
  static DateTime fromUtcMilliseconds(std::int64_t utcMs, int utcOffsetMinutes) {
    return DateTime(utcMs + std::int64_t(utcOffsetMinutes) * 60000);
  }
  // "YYYY-MM-DD HH:MM:SS"; anything else answers nothing.
  static std::optional<DateTime> parse(std::string_view text);
  // RFC 1123 ("Fri, 18 Dec 2026 02:03:00 GMT") as a UTC instant in ms.
  static std::optional<std::int64_t> parseHttpDateUtcMs(std::string_view text);

  std::string toText() const;
  std::int64_t milliseconds() const { return ms_; }
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  int dayOfWeek() const;  // 0 Sunday .. 6 Saturday

  // Seconds added with millisecond rounding.
  DateTime addSeconds(double seconds) const;
  DateTime addDays(int days) const { return DateTime(ms_ + std::int64_t(days) * 86400000); }
  DateTime date() const;  // midnight of the same day
  // this - other, in seconds.
  double secondsSince(const DateTime& other) const { return double(ms_ - other.ms_) / 1000.0; }

  auto operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(std::int64_t ms) : ms_(ms) {}
  std::int64_t ms_ = 0;
};

}  // namespace engine
