// Answers of the maker's HTTP services, byte for byte as a server might send
// them (status line, headers, body, or anything else), read by the game's
// HTTP client with its caps, then by the readers of what the game takes
// from them: the Date header, JSON bodies, the user record.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/codec/Json.h"
#include "engine/core/DateTime.h"
#include "engine/net/Http.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/sdk/SocialUserInfo.h"

namespace fuzz {

namespace {

// A loopback server that answers each connection with the bytes it is given
// and closes it. It lives for the process (its thread is let go at exit).
class RawServer {
 public:
  RawServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      fail("the loopback server cannot listen");
    port_ = ntohs(addr.sin_port);
    std::thread([this] { serve(); }).detach();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/answer"; }
  void answerWith(std::string bytes) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(bytes);
  }

 private:
  void serve() {
    for (;;) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      timeval tv{2, 0};
      ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      std::string request;
      char buf[4096];
      while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, std::size_t(n));
      }
      std::string reply;
      {
        std::lock_guard lock(mutex_);
        reply = reply_;
      }
      for (std::size_t sent = 0; sent < reply.size();) {
        ssize_t n = ::send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += std::size_t(n);
      }
      ::shutdown(c, SHUT_RDWR);
      ::close(c);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string reply_;
};

void check(const engine::HttpResponse& r, std::size_t cap) {
  if (r.networkError && !r.body.empty()) fail("a failed answer kept its body");
  if (r.body.size() > cap) fail("a body past its cap was kept");
  if (auto date = r.header("Date")) (void)engine::DateTime::parseHttpDateUtcMs(*date);
  if (auto j = engine::codec::parseJson(r.body)) (void)j->dump();
  (void)Zt::SocialUserInfo::FromJson(r.body);
}

}  // namespace

int httpAnswer(const std::uint8_t* data, std::size_t size) {
  static RawServer* server = new RawServer();
  server->answerWith(std::string(textOf(data, size)));
  check(engine::Http::getBlocking(server->url(), {}, 5), engine::Http::kTextCap);
  check(engine::Http::getBlocking(server->url(), {}, 5, engine::Http::kHeadersOnly), 0);
  return 0;
}

}  // namespace fuzz
