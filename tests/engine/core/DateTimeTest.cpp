/*
 * Checks calendar times against their text form, HTTP dates against local time, and sums of
 * seconds against millisecond rounding. Parsing gives an empty result for bad input, so the tests
 * look for a value before they use it. The last test drives the device clock from simulated engine
 * time, and resets that shared clock at its end.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"

using engine::DateTime;

TEST(DateTime, TextFormRoundTripsToTheSecond) {
  // The text form drops the 500 ms, so the round trip is compared as text and not as milliseconds.
  auto t = DateTime::fromParts(2026, 12, 18, 10, 2, 49, 500);
  EXPECT_EQ(t.toText(), "2026-12-18 10:02:49");
  auto back = DateTime::parse(t.toText());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->toText(), t.toText());
  EXPECT_EQ(DateTime::fromParts(1969, 12, 31, 23, 59, 59).toText(), "1969-12-31 23:59:59");
  EXPECT_EQ(DateTime::fromParts(2024, 2, 29).addDays(1).toText(), "2024-03-01 00:00:00");
}

TEST(DateTime, RejectsMalformedText) {
  for (const char* bad : {"", "2026-12-18", "2026-13-01 00:00:00", "2026-02-30 00:00:00", "2026/12/18 10:00:00",
                          "2026-12-18 24:00:00", "abcd-ef-gh ij:kl:mn", "2026-12-18 10:02:49x"})
    EXPECT_FALSE(DateTime::parse(bad)) << bad;
}

TEST(DateTime, HttpDateConvertsToLocalZone) {
  auto utc = DateTime::parseHttpDateUtcMs("Fri, 18 Dec 2026 02:03:00 GMT");
  ASSERT_TRUE(utc);
  // 02:03 UTC plus 480 minutes is 10:03 on the same day.
  EXPECT_EQ(DateTime::fromUtcMilliseconds(*utc, 8 * 60).toText(), "2026-12-18 10:03:00");
  EXPECT_FALSE(DateTime::parseHttpDateUtcMs("Fri, 18 Dec 2026 02:03:00 PST"));
  EXPECT_FALSE(DateTime::parseHttpDateUtcMs("yesterday"));
  EXPECT_FALSE(DateTime::parseHttpDateUtcMs("Fri, 18 Foo 2026 02:03:00 GMT"));
}

TEST(DateTime, ArithmeticRoundsToMilliseconds) {
  auto t = DateTime::fromParts(2026, 12, 18, 10, 2, 49, 500);
  // 49.5 s plus 70.5 s is 120 s, which carries 10:02 to exactly 10:04:00.
  EXPECT_EQ(t.addSeconds(70.5).toText(), "2026-12-18 10:04:00");
  EXPECT_EQ(t.addSeconds(0.0004).milliseconds(), t.milliseconds());
  EXPECT_EQ(t.date().toText(), "2026-12-18 00:00:00");
  EXPECT_DOUBLE_EQ(t.addSeconds(90).secondsSince(t), 90.0);
  // The 18th is a Friday, so the 23rd is a Wednesday: 3 when Sunday counts as 0.
  EXPECT_EQ(DateTime::fromParts(2026, 12, 23).dayOfWeek(), 3);
}

TEST(DeviceClock, SetTimeRunsOnWithUptime) {
  engine::Engine::reset();
  engine::Engine::setSimulated(true);
  engine::DeviceClock::setUtcOffsetMinutes(8 * 60);
  engine::DeviceClock::setLocal(DateTime::fromParts(2026, 12, 18, 10, 0, 0));
  engine::Engine::advance(2.0);
  EXPECT_EQ(engine::DeviceClock::now().toText(), "2026-12-18 10:00:02");
  engine::DeviceClock::setUtcOffsetMinutes(0);  // same instant, other zone
  EXPECT_EQ(engine::DeviceClock::now().toText(), "2026-12-18 02:00:02");
  engine::DeviceClock::reset();
}
