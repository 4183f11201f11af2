// The sandbox's services take small requests: a flood of a body is refused
// and a connection that stalls is closed, and the service goes on answering.
#include "sandbox/services/LoopbackHttp.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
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
