/*
 * Drives the network clock against loopback HTTP servers and a simulated engine, so uptime moves
 * only when a test runs frames while the sockets work in real time. GetDateTimeFromNet asks the
 * three URLs at once, and the first usable Date header fixes datetimeStart. From then on the time
 * is that base plus uptime; before it, the device clock answers. Arriving answers are handled in
 * an engine frame, so the tests poll Http and then run Engine::frame(). Outcomes are read from
 * captured log lines as well as from the clock, which makes the exact log wording part of what is
 * checked.
 */
#include "game/core/NetTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "support/LoopbackServer.h"

using engine::DateTime;
using engine::Engine;
using testsupport::LoopbackServer;

namespace {

// At UTC+8 this is 10:03:00 on the same day, and at offset 0 it stays 02:03:00.
constexpr const char* kDate = "Fri, 18 Dec 2026 02:03:00 GMT";

class NetTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    Engine::setSimulated(true);
    engine::DeviceClock::reset();
    // The hook captures this fixture, so TearDown must remove it before the fixture is destroyed.
    hook = engine::log::addHook([this](engine::log::Level, const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    // The URL list is static and outlives the engine reset, so a list given to SetDateUrls would
    // otherwise reach the next test.
    NetTime::UseConfiguredDateUrls();
    // A test's Config is a local of its body, so the current pointer is cleared lest the next test
    // read a destroyed one.
    engine::Config::setCurrent(nullptr);
    engine::log::removeHook(hook);
    Engine::reset();
    engine::Http::shutdown();
    engine::DeviceClock::reset();
  }

  // A server whose "/" answers with the given status and Date header
  // (empty: none); held servers wait for releaseHeld() first.
  static void serve(LoopbackServer& s, int status, std::string date, bool held = false) {
    closeAfterEachAnswer(s);
    // The handler runs later on a server thread: status, date and held are copied into it, while s
    // is held by reference and must outlive the requests.
    s.server.Get("/", [&s, status, date, held](const httplib::Request&, httplib::Response& res) {
      if (held) s.hold();
      res.status = status;
      if (!date.empty()) res.set_header("Date", date);
      res.set_content("ignored", "text/plain");
    });
    s.start();
  }
  // Without kept-alive connections a server stops at once at the end of a test.
  static void closeAfterEachAnswer(LoopbackServer& s) { s.server.set_keep_alive_max_count(1); }
  // A URL on which nothing listens.
  static std::string deadUrl() {
    LoopbackServer gone;
    gone.start();
    std::string url = gone.url("/");
    gone.stop();
    return url;
  }

  // Runs frames, waiting for the network between them, until done() holds
  // (bounded by a frame count, never by a measured duration).
  void runFramesUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    // done() is tested before each frame, so no frame runs once it holds. Reaching maxFrames is
    // not reported here, which is why callers check the condition again afterwards.
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine::Http::pollWait(0.01);
      Engine::frame();
    }
  }
  int count(const std::string& prefix) const {
    // rfind with position 0 can match only at the start of the line, so this is a starts-with
    // test: "get datetime failed" counts the failure lines but not "get datetime but slow".
    return int(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.rfind(prefix, 0) == 0; }));
  }
  bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

  int hook = 0;
  std::vector<std::string> lines;
};

// No request is started here, so both Try methods report false while the Get methods fall back to
// the device clock. The simulated device clock follows engine time: two seconds after 08:00:00 it
// reads 08:00:02, and today is that day's midnight.
TEST_F(NetTimeTest, AnswersDeviceTimeUntilAnEndpointAnswers) {
  engine::DeviceClock::setLocal(*DateTime::parse("2026-03-01 08:00:00"));
  NetTime* clock = NetTime::This();
  DateTime dt;
  EXPECT_FALSE(clock->TryGetTimeNow(dt));
  EXPECT_FALSE(clock->TryGetTimeToday(dt));
  Engine::advance(2.0);
  EXPECT_EQ(clock->GetTimeNow().toText(), "2026-03-01 08:00:02");
  EXPECT_EQ(clock->GetTimeToday().toText(), "2026-03-01 00:00:00");
}

TEST_F(NetTimeTest, AnEndpointThatFloodsItsBodyStillGivesItsDate) {
  LoopbackServer s;
  closeAfterEachAnswer(s);
  s.server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", kDate);
    // An endless body, until the client goes (at most 1 GiB).
    res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
      static const std::string chunk(64 * 1024, 'x');
      if (offset > (std::size_t(1) << 30)) {
        sink.done();
        return true;
      }
      return sink.write(chunk.data(), chunk.size());
    });
  });
  s.start();
  NetTime::SetDateUrls({s.url("/"), s.url("/"), s.url("/")});
  NetTime* clock = NetTime::This();
  clock->GetDateTimeFromNet();
  runFramesUntil([&] { return clock->IsGetInitDateTime; });
  EXPECT_TRUE(clock->IsGetInitDateTime);
  // Dropping the rest of the body must not count as a failure for any of the three requests, hence
  // a count of the bare prefix.
  EXPECT_EQ(count("get datetime failed"), 0);
}

TEST_F(NetTimeTest, DateHeaderAtUtcPlus8SetsTheBaseAnchoredToUptime) {
  LoopbackServer s;
  serve(s, 200, kDate);
  engine::DeviceClock::setUtcOffsetMinutes(480);
  engine::DeviceClock::setLocal(*DateTime::parse("2030-01-01 00:00:00"));  // a wrong device clock
  NetTime::SetDateUrls({s.url("/"), deadUrl(), deadUrl()});
  NetTime* clock = NetTime::This();

  // Reach the frame before uptime 10.5 s, then let the answer arrive
  // without running frames, so that it is handled in the 10.5 s frame.
  while (engine::Time::uptimePrecise() < 10.5 - 1.5 / 60.0) Engine::frame();
  clock->GetDateTimeFromNet();
  // Polling moves no uptime; the bound is 500 waits of 0.01 s.
  for (int i = 0; i < 500 && engine::Http::pendingCount() > 0; ++i) engine::Http::pollWait(0.01);
  Engine::frame();
  ASSERT_NEAR(engine::Time::uptimePrecise(), 10.5, 1e-6);

  ASSERT_TRUE(clock->IsGetInitDateTime);
  // 02:03:00 GMT plus 480 minutes is 10:03:00, and taking off 10.5 s of uptime gives 10:02:49.500.
  // The log line shows the same base without its milliseconds.
  EXPECT_EQ(clock->datetimeStart, DateTime::fromParts(2026, 12, 18, 10, 2, 49, 500));
  EXPECT_TRUE(logged("get datetime 2026-12-18 10:02:49 from url : " + s.url("/")));

  // Uptime is now 70.5 s, and 10:02:49.500 plus 70.5 s is exactly 10:04:00.
  Engine::advance(60.0);
  EXPECT_EQ(clock->GetTimeNow(), DateTime::fromParts(2026, 12, 18, 10, 4, 0));
  DateTime today;
  ASSERT_TRUE(clock->TryGetTimeToday(today));
  EXPECT_EQ(today, DateTime::fromParts(2026, 12, 18));

  // Moving the device clock does not move the network clock.
  engine::DeviceClock::setLocal(*DateTime::parse("2031-05-05 05:05:05"));
  EXPECT_EQ(clock->GetTimeNow(), DateTime::fromParts(2026, 12, 18, 10, 4, 0));
}

TEST_F(NetTimeTest, FirstAnswerWinsAndALateOneOnlyLogs) {
  LoopbackServer first, late;
  serve(first, 200, kDate);
  // The late server names the following day, so a base overwritten by it would show in day()
  // below.
  serve(late, 200, "Sat, 19 Dec 2026 05:00:00 GMT", /*held=*/true);
  engine::DeviceClock::setUtcOffsetMinutes(0);
  NetTime::SetDateUrls({first.url("/"), late.url("/"), deadUrl()});
  NetTime* clock = NetTime::This();
  clock->GetDateTimeFromNet();
  EXPECT_EQ(count("getting datetime from url : "), 3);

  runFramesUntil([&] { return clock->IsGetInitDateTime; });
  ASSERT_TRUE(clock->IsGetInitDateTime);
  DateTime base = clock->datetimeStart;
  // Released only after the base has been copied, which fixes the order of the two answers
  // whatever the network does.
  late.releaseHeld();
  runFramesUntil([&] { return logged("get datetime but slow from url : " + late.url("/")); });
  EXPECT_TRUE(logged("get datetime but slow from url : " + late.url("/")));
  EXPECT_EQ(clock->datetimeStart, base);
  EXPECT_EQ(clock->datetimeStart.day(), 18);
}

TEST_F(NetTimeTest, FailuresRetryEverySixSecondsUntilOneSucceeds) {
  LoopbackServer failing, badHeader, noHeader;
  // Written by the test and read by the server thread, hence atomic.
  std::atomic<bool> healthy{false};
  closeAfterEachAnswer(failing);
  failing.server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
    // The 503 carries a valid Date header too, so the status alone must make the answer count as
    // failed.
    res.status = healthy ? 200 : 503;
    res.set_header("Date", kDate);
  });
  failing.start();
  serve(badHeader, 200, "yesterday at noon");
  serve(noHeader, 200, "");
  NetTime::SetDateUrls({failing.url("/"), badHeader.url("/"), noHeader.url("/")});
  NetTime* clock = NetTime::This();
  engine::DeviceClock::setLocal(*DateTime::parse("2026-01-01 12:00:00"));
  clock->GetDateTimeFromNet();

  auto settled = [&](int failures) {
    // The returned lambda outlives this call, so failures is captured by value. Each round is one
    // HTTP failure and two unusable headers: settled(2) waits for 2 and 4 lines.
    return [&, failures] {
      return count("get datetime failed from url : ") == failures &&
             count("get datetime but no valid Date header from url : ") == 2 * failures;
    };
  };
  runFramesUntil(settled(1));
  ASSERT_TRUE(settled(1)());
  EXPECT_TRUE(logged("get datetime failed from url : " + failing.url("/") + " HTTP 503"));
  EXPECT_FALSE(clock->IsGetInitDateTime);
  EXPECT_EQ(clock->GetTimeNow(), engine::DeviceClock::now());

  // Rounds are six seconds apart (uptime), not sooner.
  EXPECT_EQ(count("getting datetime from url : "), 3);
  while (engine::Time::uptimePrecise() < 5.9) Engine::frame();
  EXPECT_EQ(count("getting datetime from url : "), 3);
  Engine::advance(0.2);
  EXPECT_EQ(count("getting datetime from url : "), 6);
  runFramesUntil(settled(2));
  ASSERT_TRUE(settled(2)());

  healthy = true;
  Engine::advance(6.0);
  runFramesUntil([&] { return clock->IsGetInitDateTime; });
  EXPECT_TRUE(clock->IsGetInitDateTime);
  // The device clock stands in January 2026, so it is the month that proves the network date is in
  // use.
  EXPECT_EQ(clock->GetTimeNow().year(), 2026);
  EXPECT_EQ(clock->GetTimeNow().month(), 12);

  // No further rounds once the clock is known.
  int requests = count("getting datetime from url : ");
  // Thirteen seconds would hold two further rounds if the retry were still running.
  Engine::advance(13.0);
  EXPECT_EQ(count("getting datetime from url : "), requests);
}

TEST_F(NetTimeTest, EndpointsComeFromTheConfigurationInOrder) {
  LoopbackServer s;
  serve(s, 200, kDate);
  engine::Config config = engine::Config::parse(
      R"({"time": {"urls": [")" + s.url("/a") + R"(", ")" + s.url("/b") + R"(", ")" + s.url("/") + R"("]}})",
      "test config");
  engine::Config::setCurrent(&config);
  NetTime* clock = NetTime::This();
  clock->GetDateTimeFromNet();
  EXPECT_EQ(NetTime::dateUrls[0], s.url("/a"));
  ASSERT_EQ(count("getting datetime from url : "), 3);
  EXPECT_EQ(lines[0], "getting datetime from url : " + s.url("/a"));
  runFramesUntil([&] { return clock->IsGetInitDateTime; });
  EXPECT_TRUE(clock->IsGetInitDateTime);
  // The 404 of /a may come after another endpoint has set the clock.
  const std::string failedA = "get datetime failed from url : " + s.url("/a") + " HTTP 404";
  runFramesUntil([&] { return logged(failedA); });
  EXPECT_TRUE(logged(failedA));

  // Without a configuration the entries are empty and said to be missing.
  engine::Config::setCurrent(nullptr);
  NetTime::UseConfiguredDateUrls();
  lines.clear();
  // The old clock already has its time, so its node is destroyed and flushed to make This() give a
  // new one that asks again.
  engine::Node::destroy(clock->node());
  engine::World::flushDestroyed();
  NetTime::This()->GetDateTimeFromNet();
  EXPECT_EQ(count("NetTime: a time endpoint is not configured (time.urls)"), 3);
}

TEST_F(NetTimeTest, UnreachableAndSilentEndpointsLeaveDeviceTime) {
  LoopbackServer silent;
  serve(silent, 200, kDate, /*held=*/true);  // answers only after the 5 s time-out
  NetTime::SetDateUrls({deadUrl(), deadUrl(), silent.url("/")});
  NetTime* clock = NetTime::This();
  clock->GetDateTimeFromNet();
  // No frames while waiting: the next round (six seconds of uptime) cannot
  // start, so exactly this round's three failures are seen.
  for (int i = 0; i < 1000 && engine::Http::pendingCount() > 0; ++i) engine::Http::pollWait(0.05);
  Engine::frame();
  silent.releaseHeld();
  EXPECT_EQ(count("get datetime failed from url : "), 3);
  EXPECT_FALSE(clock->IsGetInitDateTime);
}

}  // namespace
