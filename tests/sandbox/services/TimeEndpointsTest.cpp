// The loopback time endpoints give the game's network clock a real answer.
#include <gtest/gtest.h>

#include "engine/core/DeviceClock.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "game/core/NetTime.h"
#include "sandbox/services/LoopbackHttp.h"
#include "sandbox/services/TimeEndpoints.h"
#include "support/GameHarness.h"

TEST(TimeEndpoints, HttpDateIsRfc1123InGmt) {
  // 2026-12-18 02:03:00 UTC
  EXPECT_EQ(sandbox::httpDate(1797559380000), "Fri, 18 Dec 2026 02:03:00 GMT");
  // The epoch also pins the zero padding of the day and the hour.
  EXPECT_EQ(sandbox::httpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
}

class TimeEndpointsFlow : public testsupport::GameHarness {};

TEST_F(TimeEndpointsFlow, NetworkClockTakesTheServedTime) {
  sandbox::LoopbackHttp http;
  // A fixed clock, the same instant as in the test above, makes the expected date exact.
  sandbox::addTimeEndpoints(http, [] { return std::int64_t(1797559380000); });
  ASSERT_TRUE(http.start());
  auto urls = sandbox::timeEndpointUrls(http);
  engine::DeviceClock::setUtcOffsetMinutes(8 * 60);
  NetTime::SetDateUrls(urls);
  NetTime::This()->GetDateTimeFromNet();
  // The 500 turns bound the wait, so a clock that is never set fails the assertion below instead
  // of hanging the test.
  for (int i = 0; i < 500 && !NetTime::This()->IsGetInitDateTime; ++i) {
    engine::Http::pollWait(0.01);
    frame();
  }
  ASSERT_TRUE(NetTime::This()->IsGetInitDateTime);
  // The served instant seen at UTC+8, advanced by the uptime since the answer.
  engine::DateTime now = NetTime::This()->GetTimeNow();
  // 02:03 UTC plus the eight hours set above is 10:03 on the same day.
  double sinceAnswer = now.secondsSince(engine::DateTime::fromParts(2026, 12, 18, 10, 3, 0));
  EXPECT_GE(sinceAnswer, 0.0);
  // The clock cannot have advanced by more than the whole uptime.
  EXPECT_LE(sinceAnswer, engine::Time::uptime() + 0.01);
}
