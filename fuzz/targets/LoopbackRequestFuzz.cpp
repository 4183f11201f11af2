// Requests to the sandbox's loopback services byte for byte as any client
// might send them (a request line, headers, a body, or anything else): the
// server reads each within its limits, answers or closes, and goes on
// answering the next client.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "engine/net/Http.h"
#include "fuzz/targets/FuzzTargets.h"
#include "sandbox/redpacket/LocationService.h"
#include "sandbox/redpacket/RedPacketKeys.h"
#include "sandbox/redpacket/RedPacketServer.h"
#include "sandbox/services/LoopbackHttp.h"
#include "sandbox/services/TimeEndpoints.h"

namespace fuzz {

namespace {

// Every service on one port, as `puzzle-sandbox` serves them; made once and
// kept for the process.
struct Services {
  sandbox::LoopbackHttp http;
  std::unique_ptr<sandbox::RedPacketServer> redPacket;
  Services() {
    sandbox::RedPacketKeys keys{"rq8Kx2mA", "rs4Lp9w", "loc5Key0"};
    sandbox::addTimeEndpoints(http, [] { return std::int64_t(1767225600000); });
    sandbox::addLocationService(http, keys.locationKey);
    redPacket = std::make_unique<sandbox::RedPacketServer>(http, keys);
    if (!http.start()) fail("the loopback services cannot start");
  }
};

Services& services() {
  static Services* s = new Services();  // let go at exit: its threads may still run
  return *s;
}

// A signal (libFuzzer's time-out timer, say) cuts short a socket call that
// has a time-out, and such calls are never restarted by themselves: each is
// tried again, so that a signal is never taken for a server that went quiet.
template <class Call>
ssize_t retried(Call call) {
  ssize_t n;
  do n = call();
  while (n < 0 && errno == EINTR);
  return n;
}

// A connect cut short by a signal goes on by itself; this waits for its end.
bool connected(int fd, const sockaddr_in& addr) {
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return true;
  if (errno != EINTR) return false;
  pollfd p{fd, POLLOUT, 0};
  if (retried([&] { return ssize_t(::poll(&p, 1, 10000)); }) <= 0) return false;
  int error = 0;
  socklen_t len = sizeof error;
  return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
}

// Sends the bytes as one client, then ends its side; reads what comes back
// until the server closes. False when the server neither answers nor closes.
bool exchange(int port, std::string_view bytes) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) fail("no socket");
  timeval tv{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(std::uint16_t(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (!connected(fd, addr)) {
    ::close(fd);
    fail("the services take no connection");
  }
  // The server may close before it has read everything: what is left unsent is the client's loss.
  for (std::size_t sent = 0; sent < bytes.size();) {
    ssize_t n = retried([&] { return ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL); });
    if (n <= 0) break;
    sent += std::size_t(n);
  }
  ::shutdown(fd, SHUT_WR);
  char buf[4096];
  ssize_t n;
  while ((n = retried([&] { return ::recv(fd, buf, sizeof buf, 0); })) > 0) {
  }
  const bool ended = n == 0 || (n < 0 && errno == ECONNRESET);
  ::close(fd);
  return ended;
}

}  // namespace

int loopbackRequest(const std::uint8_t* data, std::size_t size) {
  Services& s = services();
  if (!exchange(s.http.port(), textOf(data, size))) fail("a request was neither answered nor closed");
  // The next client is answered as ever.
  auto plain = engine::Http::getBlocking(sandbox::timeEndpointUrls(s.http)[0], {}, 10, engine::Http::kHeadersOnly);
  if (!plain.ok() || !plain.header("Date")) fail("the time endpoint stopped answering: " + plain.error);
  return 0;
}

}  // namespace fuzz
