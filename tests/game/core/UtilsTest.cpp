/*
 * Checks the conversions of Utils with tables of inputs and expected answers: money between yuan,
 * fen and tickets, countdown and day texts, timestamps, and cache file names. The money tests
 * share one scale, 10000 tickets to the yuan and 100 to the fen, and differ in whether they cut or
 * round. Most time cases pass both instants in, so they do not depend on when they run. The
 * timestamp test sets the device's zone first, and the last test sets its clock, because those
 * calls read them.
 */
#include "game/core/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/codec/FloatText.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"

using engine::DateTime;

namespace {
DateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return DateTime::fromParts(y, mo, d, h, mi, s, ms);
}
}  // namespace

TEST(UtilsAmounts, TicketsAndYuan) {
  struct ToHB { float yuan; int hb; };
  // Further decimals are cut, so 1.23456 gives 12345, yet the decimal meant by the float counts:
  // 2.37f lies just below 2.37 and cutting its exact product would give 23699. Amounts beyond int
  // stop at its limits, and NaN gives 0.
  for (ToHB c : {ToHB{0.3f, 3000}, ToHB{1.2345f, 12345}, ToHB{0.0f, 0}, ToHB{38.8f, 388000},
                 ToHB{0.01f, 100}, ToHB{-0.3f, -3000}, ToHB{2.37f, 23700}, ToHB{1.23456f, 12345},
                 ToHB{1e6f, 2147483647}, ToHB{-1e6f, -2147483647 - 1}, ToHB{NAN, 0}}) {
    EXPECT_EQ(Utils::YuanToHB(c.yuan), c.hb) << c.yuan;
  }
  struct FromHB { int hb; float yuan; };
  // Cut to whole fen toward zero: -150 tickets are -1 fen, so -0.01.
  for (FromHB c : {FromHB{12345, 1.23f}, FromHB{99, 0.0f}, FromHB{-150, -0.01f}, FromHB{12399, 1.23f},
                   FromHB{1009999, 100.99f}}) {
    EXPECT_EQ(Utils::YuanFromHB(c.hb), c.yuan) << c.hb;
  }
  // What a balance still lacks, in the fen it shows: 2999 tickets show 0.29.
  struct Short { float target; int hb; int fen; };
  // The target in fen less the fen the balance shows. 300 yuan is 30000 and 2998700 tickets show
  // 29987, so 13 are lacking; 0.305 counts as 31 fen. A negative answer is the surplus.
  for (Short c : {Short{0.3f, 2999, 1}, Short{300, 2998700, 13}, Short{0.305f, 3001, 1}, Short{0.3f, 3000, 0},
                  Short{300, 99990100, -969901}, Short{0, 0, 0}}) {
    EXPECT_EQ(Utils::FenShort(c.target, c.hb), c.fen) << c.target << " " << c.hb;
  }
  EXPECT_EQ(Utils::FenText(0), "0");
  // The lowest int has no positive counterpart, so simply flipping its sign would overflow.
  EXPECT_EQ(Utils::FenText(-2147483647 - 1), "-21474836.48");
  struct Two { float in, out; };
  // Halves go up, judged by the decimal text and not by the stored bits: 1.005f is really slightly
  // less than 1.005 but must still give 1.01.
  for (Two c : {Two{2.345678f, 2.35f}, Two{0.125f, 0.13f}, Two{3.0f, 3.0f}, Two{1.005f, 1.01f},
                Two{7.5f * 1.234f, 9.26f}}) {
    EXPECT_EQ(Utils::SaveFloat_Two(c.in), c.out) << c.in;
  }
  EXPECT_TRUE(Utils::canTixian());
}

// Every two-decimal amount credits exactly what its text shows: its fen * 100
// tickets, and a withdrawal of it takes the same back; its fen written as
// yuan read as the amount itself does.
TEST(UtilsAmounts, EveryTwoDecimalAmountIsItsFenTimesAHundred) {
  int wrong = 0;
  for (int fen = 1; fen <= 99999; ++fen) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", fen / 100, fen % 100);
    const float yuan = Utils::SaveFloat_Two(std::strtof(text, nullptr));  // as the reward formulas make it
    // For fen 123 the text is 1.23, so the credit must be 12300 tickets, the withdrawal -12300,
    // the fen to cover 123, and both fen texts must match the float's own text.
    if (Utils::YuanToHB(yuan) != fen * 100 || Utils::YuanToHB(-yuan) != -fen * 100 ||
        Utils::FenToCover(yuan) != fen || Utils::FenText(fen) != engine::floatText(yuan) ||
        Utils::FenText(-fen) != engine::floatText(-yuan)) {
      // Every failure is counted but only the first ten are reported, since one broken rule could
      // fail all 99999 amounts.
      if (++wrong <= 10) ADD_FAILURE() << text << " gives " << Utils::YuanToHB(yuan) << " tickets";
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(UtilsTime, CountdownTextsAndProgress) {
  const DateTime t0 = at(2026, 12, 18, 10, 0, 0);
  // While time remains, progress is maxPro less the whole minutes left, less 1: for 12:05 it is 30
  // - 12 - 1 = 17. Once the deadline is reached it is maxPro and the text is "0".
  struct Case { DateTime two; int maxPro; std::string text; int progress; };
  const std::vector<Case> cases = {
      {t0, 10, "0", 10},                                   // equal instants
      {t0.addSeconds(-30), 10, "0", 10},                   // past deadline
      {t0.addSeconds(300), 10, "05:00", 4},                // exactly 5 minutes: MaxPro - 6
      {t0.addSeconds(12 * 60 + 5), 30, "12:05", 17},
      {t0.addSeconds(40), 30, "00:40", 29},                // under a minute
      {t0.addSeconds(59.999), 30, "00:59", 29},            // fractions are cut, not rounded
      {t0.addSeconds(0.4), 30, "00:00", 29},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utils::Dis_ProTwoTime(t0, c.two, c.maxPro), std::make_pair(c.text, c.progress)) << c.text;
  }
  // The hours are counted into the minutes: 3723.9 s is 62 whole minutes, so 60 - 62 - 1 = -3. The
  // progress is not held at zero.
  EXPECT_EQ(Utils::Dis_ProTwoTime_TimeHb(t0, t0.addSeconds(3723.9), 60), std::make_pair(std::string("01:02:03"), -3));
  EXPECT_EQ(Utils::Dis_ProTwoTime_TimeHb(t0, t0, 60), std::make_pair(std::string("0"), 60));
  EXPECT_EQ(Utils::DisTwoTime(t0, t0.addSeconds(65)), "01:05");
  EXPECT_EQ(Utils::DisTwoTime(t0, t0), "0");
}

TEST(UtilsTime, EndOfDay) {
  struct Case { DateTime now; std::string text; int progress; };
  // The day ends at 23:59:59, not at midnight, so 00:30:00 leaves 23:29:59. Fractions are cut:
  // from 12:00:00.500 there are 11:59:58.5 left, shown as :58. Progress is the hour of the day
  // plus 1.
  const std::vector<Case> cases = {
      {at(2026, 12, 18, 0, 30, 0), "23:29:59", 1},   // first hour of the day
      {at(2026, 12, 18, 23, 30, 0), "00:29:59", 24}, // last hour
      {at(2026, 12, 18, 23, 59, 59), "00:00:00", 24},
      {at(2026, 12, 18, 12, 0, 0, 500), "11:59:58", 13},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utils::DisNextDayTime(c.now), c.text);
    EXPECT_EQ(Utils::NextDayTimeDis_Progress(c.now), std::make_pair(c.text, c.progress)) << c.text;
  }
}

TEST(UtilsTime, DayComparisons) {
  // The calendar date decides, not the time between: two minutes across midnight are different
  // days, while almost 24 hours within one date are the same day.
  EXPECT_FALSE(Utils::IsOneDay(at(2026, 12, 19, 0, 1, 0), at(2026, 12, 18, 23, 59, 0)));
  EXPECT_TRUE(Utils::IsOneDay(at(2026, 12, 18, 23, 59, 0), at(2026, 12, 18, 0, 1, 0)));
  EXPECT_FALSE(Utils::IsOneDay(at(2026, 11, 18, 10, 0, 0), at(2026, 12, 18, 10, 0, 0)));

  std::vector<std::string> errors;
  // The lambda fills a local vector, so the hook has to be removed before this test returns.
  int hook = engine::log::addHook([&](engine::log::Level l, const std::string& m) {
    if (l == engine::log::Level::Error) errors.push_back(m);
  });
  const DateTime last = at(2026, 12, 18, 10, 0, 0);
  // Whole days elapsed must be fewer than 2: 47 hours count as 1 day and pass, 48 hours count as 2
  // and fail. The count is also what each logged line ends with.
  EXPECT_TRUE(Utils::IsLXDay(last.addSeconds(47 * 3600), last));
  EXPECT_FALSE(Utils::IsLXDay(last.addSeconds(48 * 3600), last));
  EXPECT_TRUE(Utils::IsLXDay(last.addSeconds(-5 * 86400), last));  // a clock set back
  engine::log::removeHook(hook);
  EXPECT_EQ(errors, (std::vector<std::string>{"IsLXDay1", "IsLXDay2", "IsLXDay-5"}));
}

TEST(UtilsTime, TimestampsInTheDeviceZone) {
  engine::DeviceClock::setUtcOffsetMinutes(8 * 60);
  EXPECT_EQ(Utils::GetSJcuo("2026-12-18 10:00:00"), 1797559200);
  EXPECT_EQ(Utils::GetLongSJcuo("2026-12-18 10:00:00"), 1797559200000LL);
  EXPECT_EQ(Utils::GetSJcuoToData("1797559200000"), "2026-12-18 10:00:00");
  engine::DeviceClock::setUtcOffsetMinutes(0);
  // The text is read as local time. 10:00 at UTC+8 is 02:00 UTC, while at offset 0 it is 10:00
  // UTC, which lies 8 hours later.
  EXPECT_EQ(Utils::GetSJcuo("2026-12-18 10:00:00"), 1797559200 + 8 * 3600);
  EXPECT_EQ(Utils::GetSJcuo("1970-01-01 00:00:00"), 0);
}

TEST(UtilsTime, TextsThatDoNotParseAreFormatErrors) {
  // Both date and time are required, so a date alone fails just as month 13 does.
  for (const char* bad : {"", "yesterday", "2026-13-01 00:00:00", "2026-12-18"}) {
    EXPECT_THROW(Utils::GetSJcuo(bad), FormatError) << bad;
    EXPECT_THROW(Utils::GetLongSJcuo(bad), FormatError) << bad;
  }
  // The whole text must be an integer; "12a" is not read as 12.
  for (const char* bad : {"", "12a", "1.5"}) EXPECT_THROW(Utils::GetSJcuoToData(bad), FormatError) << bad;
}

TEST(UtilsHeadCache, NameIsTheLastTenCharactersOfThePathWithoutSlashes) {
  struct Case { const char* path; std::optional<std::string> name; };
  // Characters are counted, not bytes: the name in the last case has ten characters but takes 22
  // bytes in UTF-8. Shorter paths are kept whole, as in abc.png. A result that is empty, "." or
  // ".." gives no name, since it could not be a file of its own.
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8080/heads/user-1234567.png", "234567.png"},
      {"http://other.host/avatars/b/1234567.png", "234567.png"},  // shared with the one above
      {"a/b/c.png", "abc.png"},
      {"/..", std::nullopt},      // ".." once the slash is gone would escape
      {"/../..", "...."},         // a plain file name
      {"/./", std::nullopt},
      {"", std::nullopt},
      {"///", std::nullopt},
      {"x/..", "x.."},            // a plain file name
      {"http://h/头像/用户一二三四五六.png", "一二三四五六.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::HeadCacheName(c.path), c.name) << c.path;
}

TEST(UtilsTime, EndOfDayReadsTheClockOfTheGame) {
  // No network time yet: the network clock answers the device clock.
  engine::DeviceClock::setLocal(at(2026, 12, 18, 23, 30, 0));
  EXPECT_EQ(Utils::NextDayTimeDis_Progress().second, 24);
  // The seconds are left out, so the check does not depend on the clock standing still after it is
  // set.
  EXPECT_EQ(Utils::DisNextDayTime().substr(0, 5), "00:29");
  engine::DeviceClock::reset();
}
