// Answers are read only as far as their kind of request needs: a server that
// floods or announces a huge body costs a bounded amount of memory.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/net/Http.h"
#include "support/LoopbackServer.h"

using engine::Http;
using engine::HttpResponse;
using testsupport::LoopbackServer;

namespace {

constexpr const char* kDate = "Fri, 18 Dec 2026 02:03:00 GMT";

// An endless body, in chunks, until the client goes (at most 1 GiB, so the
// server always stops by itself).
void flood(const httplib::Request&, httplib::Response& res) {
  // Sent ahead of the body, so a request that wants only headers has something to check.
  res.set_header("Date", kDate);
  res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
    static const std::string chunk(64 * 1024, 'x');
    if (offset > (std::size_t(1) << 30)) {
      sink.done();
      return true;
    }
    return sink.write(chunk.data(), chunk.size());
  });
}

// Serves bodies that are endless, one byte too long and exactly long enough, and an answer whose
// headers are too large.
class HttpLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each connection serves one request, so an answer given up halfway cannot get in the way of
    // the next request.
    srv.server.set_keep_alive_max_count(1);
    srv.server.Get("/flood", flood);
    srv.server.Get("/announced", [](const httplib::Request&, httplib::Response& res) {
      // One byte over the cap, with its length announced. The route below sends exactly the cap,
      // which must still pass.
      res.set_content(std::string(Http::kTextCap + 1, 'y'), "text/plain");
    });
    srv.server.Get("/fits", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", kDate);
      res.set_content(std::string(Http::kTextCap, 'z'), "text/plain");
    });
    srv.server.Get("/headers", [](const httplib::Request&, httplib::Response& res) {
      // Eight headers of 50 KB make 409600 bytes, and the sixth already takes the sum past 262144.
      for (int i = 0; i < 8; ++i) res.set_header("X-Pad-" + std::to_string(i), std::string(50 * 1024, 'h'));
      res.set_content("ok", "text/plain");
    });
    srv.start();
  }
  void TearDown() override { Http::shutdown(); }

  HttpResponse get(const std::string& path, std::size_t cap) {
    // The request gives up after 20 seconds, before the 30 second limit of the loop, so a stalled
    // server is reported as the request's own error.
    auto r = Http::get(srv.url(path), {}, 20, cap);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!r->done() && std::chrono::steady_clock::now() < until) Http::pollWait(0.05);
    EXPECT_TRUE(r->done()) << path;
    return r->response();
  }
  LoopbackServer srv;
};

}  // namespace

TEST_F(HttpLimitsTest, ABodyPastItsCapIsAnErrorAndAHeadersOnlyRequestReadsNone) {
  struct Case {
    const char* path;
    std::size_t cap;
    bool ok;
    std::string error;
  };
  // The same path appears with both caps on purpose: for a headers-only request the body is left
  // unread, so even the endless one is a success. 4194304 bytes is 4 MB, the text cap.
  const Case cases[] = {
      {"/flood", Http::kTextCap, false, "response body larger than 4194304 bytes"},
      {"/flood", Http::kHeadersOnly, true, ""},
      {"/announced", Http::kTextCap, false, "response body larger than 4194304 bytes"},
      {"/fits", Http::kTextCap, true, ""},
      {"/fits", Http::kHeadersOnly, true, ""},
      {"/headers", Http::kTextCap, false, "response headers larger than 262144 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
    HttpResponse r = get(c.path, c.cap);
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    EXPECT_EQ(r.error, c.error);
    // What was read before the limit is not handed out.
    if (!c.ok) EXPECT_TRUE(r.body.empty());
    if (c.ok) EXPECT_EQ(r.header("Date").value_or(""), kDate);
    // A success with the text cap occurs only for the body of exactly that size; the headers-only
    // cases must have an empty one.
    if (c.ok) EXPECT_EQ(r.body.size(), c.cap == Http::kHeadersOnly ? 0 : Http::kTextCap);
  }
  // The blocking form keeps the same caps.
  HttpResponse blocking = Http::getBlocking(srv.url("/flood"), {}, 20);
  // No cap was passed, so this also pins the default to the text cap.
  EXPECT_EQ(blocking.error, "response body larger than 4194304 bytes");
  EXPECT_TRUE(Http::getBlocking(srv.url("/flood"), {}, 20, Http::kHeadersOnly).ok());
}
