/*
 * Checks the web loading calls of Utils against an HTTP server on the loopback interface. The
 * fixture registers a few routes, starts the server and collects log lines through a hook; a test
 * then starts loads and pumps network and engine frames by hand until its condition holds.
 * Callbacks write into the test's locals, so a test waits for its loads to end before it returns.
 * Teardown removes the hook first and lets held handlers go before the HTTP layer shuts down.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/net/Http.h"
#include "game/core/Utils.h"
#include "support/LoopbackServer.h"

using testsupport::LoopbackServer;

namespace {

// Ends on the predicate or after 20 seconds of real time, whichever comes first. A timeout is not
// reported here, so callers check the outcome again afterwards.
template <class Pred>
void framesUntil(Pred pred) {
  auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!pred() && std::chrono::steady_clock::now() < cap) {
    engine::Http::pollWait(0.02);
    engine::Engine::frame();
  }
}

// A port nothing listens on: bound once, then released.
int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
  // then reads back which one it gave.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace

class UtilsWebTest : public ::testing::Test {
 protected:
  LoopbackServer srv;
  std::vector<std::string> lines;
  int hook = 0;

  void SetUp() override {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    srv.server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"city\":\"杭州\"}", "application/json");
    });
    srv.server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
      // The length is given because of the zero byte: without it the string would end after the
      // first 4 of its 7 bytes.
      res.set_content(std::string("\x89PNG\0\x01\x02", 7), "application/octet-stream");
    });
    srv.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    srv.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      srv.hold();
      res.set_content("late", "text/plain");
    });
    srv.start();
    hook = engine::log::addHook([this](engine::log::Level, const std::string& m) { lines.push_back(m); });
  }
  void TearDown() override {
    engine::log::removeHook(hook);
    srv.releaseHeld();
    engine::Http::shutdown();
    engine::Engine::reset();
  }
  bool logged(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
};

TEST_F(UtilsWebTest, TextAndBytesReachTheCallback) {
  std::optional<std::string> text, bytes;
  Utils::This()->LoadWebText(srv.url("/text"), [&](const std::string& t) { text = t; });
  Utils::This()->LoadWebResource(srv.url("/bytes"), [&](const std::string& b) { bytes = b; });
  framesUntil([&] { return text && bytes; });
  EXPECT_EQ(text, "{\"city\":\"杭州\"}");
  EXPECT_EQ(bytes, std::string("\x89PNG\0\x01\x02", 7));
  EXPECT_EQ(engine::Http::pendingCount(), 0u);
}

TEST_F(UtilsWebTest, FailuresLogAndSkipTheCallback) {
  const std::string missing = srv.url("/missing");
  const std::string unreachable = "http://127.0.0.1:" + std::to_string(closedPort()) + "/x";
  int calls = 0;
  Utils::This()->LoadWebText(missing, [&](const std::string&) { ++calls; });
  Utils::This()->LoadWebResource(unreachable, [&](const std::string&) { ++calls; });
  framesUntil([&] { return engine::Http::pendingCount() == 0; });
  // An empty pending count alone does not show that the waiting routines have run on, so three
  // more frames give a wrong callback time to show itself.
  for (int i = 0; i < 3; ++i) engine::Engine::frame();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(logged("get datetime failed from url : " + missing));
  EXPECT_TRUE(logged("HTTP 404"));
  EXPECT_TRUE(logged("get datetime failed from url : " + unreachable));
}

TEST_F(UtilsWebTest, DestroyingTheUtilsObjectEndsTheDownloadAndReleasesIt) {
  int calls = 0;
  Utils::This()->LoadWebText(srv.url("/slow"), [&](const std::string&) { ++calls; });
  engine::Engine::frame();
  EXPECT_EQ(engine::Http::pendingCount(), 1u);
  // The load is in flight here with its handler held on the server, so the object goes away before
  // the answer is sent.
  engine::Node::destroy(Utils::This()->node());
  engine::Engine::frame();
  srv.releaseHeld();
  framesUntil([&] { return engine::Http::pendingCount() == 0; });
  EXPECT_EQ(engine::Http::pendingCount(), 0u);
  EXPECT_EQ(calls, 0);
}

TEST_F(UtilsWebTest, ACallbackThatThrowsEndsOnlyItsRoutine) {
  bool second = false;
  // Both loads ask for the same route, so the second one reaching its callback shows that the
  // exception stayed within the first.
  Utils::This()->LoadWebText(srv.url("/text"), [](const std::string&) { throw std::runtime_error("bad"); });
  Utils::This()->LoadWebText(srv.url("/text"), [&](const std::string&) { second = true; });
  framesUntil([&] { return second && engine::Http::pendingCount() == 0; });
  EXPECT_TRUE(second);
  EXPECT_EQ(engine::Http::pendingCount(), 0u);
}
