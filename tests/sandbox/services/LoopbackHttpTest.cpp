// The sandbox's services take small requests: a flood of a body is refused
// and a connection that stalls is closed, and the service goes on answering.
#include "sandbox/services/LoopbackHttp.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "engine/net/Http.h"

namespace {

// A raw connection that sends `text` and then nothing; answers whether the
// server closed it (the wait is bounded by a receive time-out far past the
// server's own).
bool serverClosesStalled(int port, const std::string& text) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  timeval tv{30, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(std::uint16_t(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool closed = false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size())) {
    char buf[512];
    ssize_t n;
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) {
    }
    closed = n == 0;
  }
  ::close(fd);
  return closed;
}

}  // namespace

TEST(LoopbackHttpTest, FloodedBodiesAreRefusedAndStalledConnectionsClosed) {
  sandbox::LoopbackHttp http;
  http.server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(std::to_string(req.body.size()), "text/plain");
  });
  http.server().Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
  ASSERT_TRUE(http.start());

  auto small = engine::Http::postBlocking(http.url("/echo"), std::string(1000, 'a'), "text/plain", 10);
  EXPECT_TRUE(small.ok());
  EXPECT_EQ(small.body, "1000");
  auto flooded = engine::Http::postBlocking(http.url("/echo"), std::string(sandbox::LoopbackHttp::kMaxRequestBody + 1, 'a'),
                                            "text/plain", 10);
  EXPECT_EQ(flooded.status, 413);

  // Stalled before the request line, inside the headers and inside the body, all at once.
  std::vector<std::future<bool>> stalls;
  for (std::string text : {std::string(), std::string("GET /ping HTTP/1.1\r\nHost: x\r\n"),
                           std::string("POST /echo HTTP/1.1\r\nContent-Length: 100\r\n\r\nabc")})
    stalls.push_back(std::async(std::launch::async, serverClosesStalled, http.port(), text));
  for (auto& s : stalls) EXPECT_TRUE(s.get());
  EXPECT_EQ(engine::Http::getBlocking(http.url("/ping"), {}, 10).body, "pong");
  engine::Http::shutdown();
}

namespace {

// A connection from `source` (any address of 127/8 is this machine's) that
// sends the start of a request and then one byte at a time, never finishing.
int trickler(int port, const std::string& source) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(std::uint16_t(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::string start = "GET /ping HTTP/1.1\r\nHost: x\r\nX-Slow: ";
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 ||
      ::send(fd, start.data(), start.size(), MSG_NOSIGNAL) != ssize_t(start.size())) {
    ::close(fd);
    return -1;
  }
  return fd;
}

struct Trickle {
  int fd = -1;
  bool closed = false;  // by the server
  std::string heard;    // what the server said before closing
};

// One more byte on every open connection; notes those the server has ended.
void tick(std::vector<Trickle>& all) {
  for (auto& t : all) {
    if (t.closed) continue;
    char buf[256];
    ssize_t n;
    while ((n = ::recv(t.fd, buf, sizeof buf, MSG_DONTWAIT)) > 0) t.heard.append(buf, std::size_t(n));
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) || ::send(t.fd, "a", 1, MSG_NOSIGNAL) != 1) {
      t.closed = true;
    }
  }
}

}  // namespace

// Sixty connections that trickle their requests in: forty clients of one
// connection each, and twenty connections of a single client. Another client
// is answered at once meanwhile, the single client is held to its share, and
// every trickling request is cut at its deadline (long before its trickle
// would end).
TEST(LoopbackHttpTest, TricklingClientsAreCutAtTheirDeadlineAndStarveNoOne) {
  sandbox::LoopbackHttp::Limits limits;
  limits.requestSeconds = 1.5;
  sandbox::LoopbackHttp http(limits);
  http.server().Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
  ASSERT_TRUE(http.start());

  std::vector<Trickle> alone, crowd;
  for (int i = 0; i < 40; ++i) alone.push_back({trickler(http.port(), "127.0.1." + std::to_string(i + 1))});
  for (int i = 0; i < 20; ++i) crowd.push_back({trickler(http.port(), "127.0.0.2")});
  for (auto* group : {&alone, &crowd})
    for (auto& t : *group) ASSERT_GE(t.fd, 0);
  tick(alone);
  tick(crowd);

  const auto asked = std::chrono::steady_clock::now();
  auto plain = engine::Http::getBlocking(http.url("/ping"), {}, 1.0);
  EXPECT_EQ(plain.body, "pong") << plain.error;
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));

  // Trickle on for at most eight seconds, a byte every 50 ms.
  const auto start = std::chrono::steady_clock::now();
  auto allClosed = [](const std::vector<Trickle>& g) {
    return std::all_of(g.begin(), g.end(), [](const Trickle& t) { return t.closed; });
  };
  while ((!allClosed(alone) || !allClosed(crowd)) && std::chrono::steady_clock::now() - start < std::chrono::seconds(8)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    tick(alone);
    tick(crowd);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_TRUE(allClosed(alone));
  EXPECT_TRUE(allClosed(crowd));
  int busy = 0;
  for (auto& t : crowd) busy += t.heard.starts_with("HTTP/1.1 503");
  EXPECT_EQ(busy, 20 - limits.perClient);
  for (auto& t : alone) EXPECT_FALSE(t.heard.starts_with("HTTP/1.1 503"));
  for (auto* group : {&alone, &crowd})
    for (auto& t : *group) ::close(t.fd);
  EXPECT_EQ(engine::Http::getBlocking(http.url("/ping"), {}, 10).body, "pong");
  engine::Http::shutdown();
}
