/*
 * Lets coroutines wait for HTTP requests against a local server and checks when they go on: after
 * the response arrives through the frame loop, at once if the request was already done, and not at
 * all if their host node is destroyed. The routines report through pointers to locals of the test.
 * No test polls HTTP itself, so a frame loop that stopped delivering would show up here.
 */
#include "engine/net/HttpAwait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "support/LoopbackServer.h"

using namespace engine;
using testsupport::LoopbackServer;

namespace {

// The url is taken by value so that it lives in the coroutine as long as the request needs it. The
// steps read 1 while it waits and 2 once it has resumed.
Routine fetchInto(std::string url, std::optional<HttpResponse>* out, int* steps) {
  ++*steps;
  HttpResponse r = co_await engine::await(Http::get(url, {}, 5));
  ++*steps;
  *out = std::move(r);
}

// The flag is set only after the wait, so it stays false if the routine is ended while waiting.
Routine awaitGiven(HttpRequestPtr req, bool* resumed) {
  co_await engine::await(std::move(req));
  *resumed = true;
}

// Runs frames until pred holds. Nothing here polls HTTP: the frame loop's
// HTTP phase must deliver. The cap only keeps a broken test from hanging.
template <class Pred>
void framesUntil(Pred pred) {
  auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!pred() && std::chrono::steady_clock::now() < cap) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Engine::frame();
  }
}

class HttpAwaitTest : public ::testing::Test {
 protected:
  LoopbackServer srv;
  void SetUp() override {
    Engine::reset();
    Engine::setSimulated(true);
    srv.server.Get("/date", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", "Fri, 18 Dec 2026 02:03:00 GMT");
      res.set_content("", "text/plain");
    });
    srv.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Blocks the handler until releaseHeld, which keeps the request unfinished for as long as a
      // test wants.
      srv.hold();
      res.set_content("slow", "text/plain");
    });
    srv.start();
  }
  void TearDown() override {
    // Comes first so that no handler is still blocked while the engine and the HTTP side are taken
    // down.
    srv.releaseHeld();
    Engine::reset();
    Http::shutdown();
  }
};

}  // namespace

TEST_F(HttpAwaitTest, RoutineResumesWithTheResponseThroughTheFrameLoop) {
  Node* host = Node::create("NetTime");
  std::optional<HttpResponse> got;
  int steps = 0;
  Routines::start(host, fetchInto(srv.url("/date"), &got, &steps));
  // Starting a routine runs it up to its first wait, before any frame.
  EXPECT_EQ(steps, 1);
  framesUntil([&] { return got.has_value(); });
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(got->ok()) << got->error;
  // The server sent "Date"; the lookup ignores case.
  EXPECT_EQ(got->header("date"), "Fri, 18 Dec 2026 02:03:00 GMT");
}

TEST_F(HttpAwaitTest, AwaitingAFinishedRequestGoesOnAtOnce) {
  auto req = Http::get(srv.url("/date"), {}, 5);
  framesUntil([&] { return req->done(); });
  Node* host = Node::create("Host");
  bool resumed = false;
  Routines::start(host, awaitGiven(req, &resumed));
  // No frame runs between the start and this check, so the routine cannot have been suspended.
  EXPECT_TRUE(resumed);
}

TEST_F(HttpAwaitTest, RoutineEndedByItsHostAbortsTheRequest) {
  Node* host = Node::create("Host");
  auto req = Http::get(srv.url("/slow"), {}, 10);
  bool resumed = false;
  Routines::start(host, awaitGiven(req, &resumed));
  for (int i = 0; i < 3; ++i) Engine::frame();
  // Makes sure the request is still under way, or the destruction below would prove nothing.
  ASSERT_FALSE(req->done());
  Node::destroy(host);
  framesUntil([&] { return req->done(); });
  // One more frame, in which a routine that was wrongly kept alive would get to resume.
  Engine::frame();
  EXPECT_TRUE(req->done());
  EXPECT_EQ(req->response().error, "aborted");
  EXPECT_FALSE(resumed);
  EXPECT_EQ(Http::pendingCount(), 0u);
}
