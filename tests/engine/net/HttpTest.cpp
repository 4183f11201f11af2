/*
 * Runs the Http client against a loopback server in the same process. Each test registers
 * handlers, starts the server and issues requests, then pumps Http::poll or Http::pollWait,
 * because asynchronous answers and their callbacks are delivered there and not in the background.
 * The blocking calls return a finished response by value and go through the same cases as the
 * polled ones. Pending requests belong to the static client and not to a test, so the fixture
 * shuts the client down after every test.
 */
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "support/LoopbackServer.h"

using engine::Http;
using engine::HttpRequestPtr;
using engine::HttpResponse;
using testsupport::LoopbackServer;

namespace {

// Polls until the request is done; the cap only keeps a broken test from
// hanging the run.
void waitFor(const HttpRequestPtr& r) {
  auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!r->done() && std::chrono::steady_clock::now() < cap) Http::pollWait(0.05);
}

// Waits on the client's pending count instead of on a handle, so it also serves requests whose
// handle has been dropped. The cap plays the same part as in waitFor.
void drain() {
  auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Http::pendingCount() > 0 && std::chrono::steady_clock::now() < cap) Http::pollWait(0.05);
}

// A port that nobody listens on: bound once by a server that then stops.
int closedPort() {
  LoopbackServer s;
  s.start();
  // The port is read while the server is still running; after stop, a connection to it should find
  // no listener.
  int port = s.port();
  s.stop();
  return port;
}

class HttpTest : public ::testing::Test {
 protected:
  LoopbackServer srv;
  // Handlers parked in hold() are let go first, so none is still waiting when the fixture destroys
  // the server after TearDown. The shutdown then clears the shared client state for the next test.
  void TearDown() override {
    srv.releaseHeld();
    Http::shutdown();
  }
};

}  // namespace

TEST_F(HttpTest, GetDeliversStatusHeadersAndBytesOnThePollingThread) {
  srv.server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
    res.set_header("X-Thing", "abc");
    res.set_header("X-Echo", req.get_header_value("X-Asked"));
    // The length is given because the text holds a zero byte: built from the bare literal, the
    // string would end after "bytes". The 15 is 5 + 1 + 4 + 1 + 4.
    res.set_content(std::string("bytes\0with\xffzero", 15), "application/octet-stream");
  });
  srv.start();

  auto req = Http::get(srv.url("/hello"), {{"X-Asked", "please"}}, 5);
  // Nothing has polled yet, so the request can't be done, however fast the server answers.
  EXPECT_FALSE(req->done());
  int calls = 0;
  std::thread::id callbackThread;
  // The callback writes plain locals without a lock. That holds because it runs on the thread that
  // polls, which the thread id check below confirms.
  req->onComplete([&](const HttpResponse& r) {
    ++calls;
    callbackThread = std::this_thread::get_id();
  });
  waitFor(req);
  ASSERT_TRUE(req->done());
  const HttpResponse& r = req->response();
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.networkError);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.body, std::string("bytes\0with\xffzero", 15));
  // Header names match in any letter case, and a header that was not sent gives nullopt, not an
  // empty string.
  EXPECT_EQ(r.header("x-thing"), "abc");
  EXPECT_EQ(r.header("X-THING"), "abc");
  EXPECT_EQ(r.header("x-echo"), "please");
  EXPECT_EQ(r.header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(r.header("X-Missing"), std::nullopt);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(Http::pendingCount(), 0u);

  // A callback added after delivery runs at once.
  int late = 0;
  req->onComplete([&](const HttpResponse&) { ++late; });
  EXPECT_EQ(late, 1);
}

TEST_F(HttpTest, PostSendsBodyAndContentTypeInBothForms) {
  srv.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    // Content type and body come back joined by a bar, so one comparison checks both.
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  });
  srv.start();
  const std::string body = "eyJwaWQiOiIxIn0=";

  auto req = Http::post(srv.url("/echo"), body, "application/json", {}, 5);
  waitFor(req);
  EXPECT_TRUE(req->response().ok()) << req->response().error;
  EXPECT_EQ(req->response().body, "application/json|" + body);

  // No polling is needed here: the call itself waits and returns the response.
  HttpResponse blocking = Http::postBlocking(srv.url("/echo"), body, "application/json", 5);
  EXPECT_TRUE(blocking.ok()) << blocking.error;
  EXPECT_EQ(blocking.body, "application/json|" + body);
}

TEST_F(HttpTest, ErrorStatusesAreHttpErrorsNotNetworkErrors) {
  srv.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such page", "text/plain");
  });
  srv.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("server fault", "text/plain");
  });
  srv.start();
  struct Case {
    const char* path;
    long status;
    const char* body;
  };
  for (const Case& c : {Case{"/missing", 404, "no such page"}, Case{"/broken", 500, "server fault"}}) {
    SCOPED_TRACE(c.path);
    auto req = Http::get(srv.url(c.path), {}, 5);
    waitFor(req);
    HttpResponse blocking = Http::getBlocking(srv.url(c.path), {}, 5);
    // The cast gives both list entries the same pointer type; without it the initializer list's
    // type can't be deduced, since blocking is not const.
    for (const HttpResponse* r : {&req->response(), static_cast<const HttpResponse*>(&blocking)}) {
      EXPECT_FALSE(r->ok());
      EXPECT_FALSE(r->networkError);
      EXPECT_EQ(r->status, c.status);
      // An answer with an error status did arrive, so it keeps its status and body, and only the
      // error text is made up from the status, as in "HTTP 404".
      EXPECT_EQ(r->error, "HTTP " + std::to_string(c.status));
      EXPECT_EQ(r->body, c.body);
    }
  }
}

TEST_F(HttpTest, NetworkFailuresAreNetworkErrors) {
  srv.server.Get("/late", [this](const httplib::Request&, httplib::Response& res) {
    // Keeps the answer back, so that the 0.2 second timeout passes first.
    srv.hold();
    res.set_content("too late", "text/plain");
  });
  srv.start();
  struct Case {
    const char* name;
    std::string url;
    double timeout;
    // Text that must occur somewhere in the error; the timeout case pins "timed out".
    const char* errorHas;
  };
  const Case cases[] = {
      {"nobody listening", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", 5, ""},
      {"answer later than the timeout", srv.url("/late"), 0.2, "timed out"},
      {"unknown host", "http://no-such-host.invalid/", 5, ""},
      {"not a web address", "file:///etc/passwd", 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto req = Http::get(c.url, {}, c.timeout);
    int calls = 0;
    req->onComplete([&](const HttpResponse&) { ++calls; });
    waitFor(req);
    // One more poll after completion would expose a callback delivered twice; calls must still be
    // 1 below.
    Http::poll();
    HttpResponse blocking = Http::getBlocking(c.url, {}, c.timeout);
    for (const HttpResponse* r : {&req->response(), static_cast<const HttpResponse*>(&blocking)}) {
      EXPECT_TRUE(r->networkError);
      EXPECT_FALSE(r->ok());
      EXPECT_FALSE(r->error.empty());
      EXPECT_NE(r->error.find(c.errorHas), std::string::npos) << r->error;
      EXPECT_EQ(r->body, "");
    }
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(HttpTest, ManyParallelRequestsAllComplete) {
  // The captured digits go into the answer, so /n/7 gives "value 7" and a mixed-up answer shows.
  srv.server.Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content("value " + req.matches[1].str(), "text/plain");
  });
  srv.start();
  constexpr int kCount = 48;
  std::vector<HttpRequestPtr> reqs;
  std::vector<std::string> seen(kCount);
  for (int i = 0; i < kCount; ++i) {
    reqs.push_back(Http::get(srv.url("/n/" + std::to_string(i)), {}, 10));
    // The index is copied because i changes with the loop. The vector seen is captured by
    // reference and already has its full size, so its slots stay put.
    reqs.back()->onComplete([&seen, i](const HttpResponse& r) { seen[i] = r.body; });
  }
  // Requests count as pending until a poll delivers them, so all 48 are still counted even if the
  // server has answered some.
  EXPECT_EQ(Http::pendingCount(), size_t(kCount));
  drain();
  for (int i = 0; i < kCount; ++i) {
    EXPECT_TRUE(reqs[i]->response().ok()) << i << ": " << reqs[i]->response().error;
    EXPECT_EQ(seen[i], "value " + std::to_string(i));
  }
  EXPECT_EQ(Http::pendingCount(), 0u);
}

TEST_F(HttpTest, AbortEndsTheRequestAsANetworkErrorOnce) {
  srv.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    srv.hold();
    res.set_content("slow", "text/plain");
  });
  srv.start();
  auto req = Http::get(srv.url("/slow"), {}, 10);
  std::vector<std::string> errors;
  req->onComplete([&](const HttpResponse& r) { errors.push_back(r.error); });
  // A few short polls let the transfer get going, while the held handler keeps it unfinished.
  for (int i = 0; i < 5; ++i) Http::pollWait(0.01);
  ASSERT_FALSE(req->done());
  // Abort finishes the request at once, but its callback waits for the next poll. The second abort
  // finds the request done and must not queue another callback, so one "aborted" entry remains.
  req->abort();
  EXPECT_TRUE(req->done());
  EXPECT_TRUE(req->response().networkError);
  EXPECT_EQ(req->response().error, "aborted");
  EXPECT_TRUE(errors.empty()) << "callbacks run in the frame's poll, not inside abort";
  Http::poll();
  req->abort();
  Http::poll();
  EXPECT_EQ(errors, std::vector<std::string>{"aborted"});
  EXPECT_EQ(Http::pendingCount(), 0u);
}

TEST_F(HttpTest, DroppedHandleStillCompletesAndACallbackExceptionStaysContained) {
  srv.server.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
  srv.start();
  std::vector<std::string> errorLines;
  int hook = engine::log::addHook([&](engine::log::Level l, const std::string& m) {
    if (l == engine::log::Level::Error) errorLines.push_back(m);
  });
  // Stays 0 if the second callback never runs and becomes -1 if it runs with a failed response.
  int second = 0;
  {
    // The inner scope drops the test's only handle before any poll, so the client itself must keep
    // the request and its callbacks alive.
    auto req = Http::get(srv.url("/x"), {}, 5);
    // The first callback throws; the second must still run, and the exception must end as a single
    // error line in the log.
    req->onComplete([](const HttpResponse&) { throw std::runtime_error("bad handler"); });
    req->onComplete([&](const HttpResponse& r) { second = r.ok() ? 1 : -1; });
  }
  drain();
  // The hook goes before the assertions, because ASSERT_EQ can return early and the hook refers to
  // the local errorLines.
  engine::log::removeHook(hook);
  EXPECT_EQ(second, 1);
  ASSERT_EQ(errorLines.size(), 1u);
  EXPECT_NE(errorLines[0].find("bad handler"), std::string::npos);
}

TEST_F(HttpTest, HeaderValuesWithLineBreaksAreLeftOut) {
  srv.server.Get("/h", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("X-Injected") + "|" + req.get_header_value("X-Fine"), "text/plain");
  });
  srv.start();
  // Sent as it stands, the first value would reach the server as a separate X-Injected header and
  // the body would read "yes|ok".
  auto req = Http::get(srv.url("/h"), {{"X-Bad", "v\r\nX-Injected: yes"}, {"X-Fine", "ok"}}, 5);
  waitFor(req);
  EXPECT_EQ(req->response().body, "|ok");
}

TEST_F(HttpTest, ShutdownReleasesPendingRequestsWithoutCallbacks) {
  srv.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    srv.hold();
    res.set_content("slow", "text/plain");
  });
  srv.start();
  int calls = 0;
  auto req = Http::get(srv.url("/slow"), {}, 10);
  // Unlike abort, shutdown drops the callback: the request ends as a network error, yet calls
  // stays 0 even after a later poll.
  req->onComplete([&](const HttpResponse&) { ++calls; });
  Http::pollWait(0.02);
  Http::shutdown();
  EXPECT_TRUE(req->done());
  EXPECT_TRUE(req->response().networkError);
  EXPECT_EQ(Http::pendingCount(), 0u);
  Http::poll();
  EXPECT_EQ(calls, 0);

  // The client starts again on the next request.
  srv.releaseHeld();
  srv.server.Get("/again", [](const httplib::Request&, httplib::Response& res) { res.set_content("yes", "text/plain"); });
  auto again = Http::get(srv.url("/again"), {}, 5);
  waitFor(again);
  EXPECT_EQ(again->response().body, "yes");
}
