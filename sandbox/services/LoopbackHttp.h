#pragma once
// A real HTTP server on 127.0.0.1 at a port the system picks, serving on its
// own thread for the life of the object. The maker's HTTP services are
// played by these on the desktop and in tests.
//
// Requests are bounded, so that no client can keep the others waiting:
// - a body past kMaxRequestBody is refused (413);
// - a connection that sends nothing for kIdleSeconds is closed;
// - a request must have arrived whole within Limits::requestSeconds of its
//   connection, however it trickles in (the idle limit starts again with
//   every byte, this one does not);
// - one client (one peer address) holds at most Limits::perClient
//   connections, and all clients together Limits::connections; a connection
//   past either is answered 503 at once and closed;
// - every connection is served on a thread of its own, so a slow one never
//   waits in line before the others.
#include <cstddef>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace sandbox {

class LoopbackHttp {
 public:
  static constexpr std::size_t kMaxRequestBody = std::size_t(64) << 10;
  static constexpr int kIdleSeconds = 2;

  struct Limits {
    double requestSeconds = 5;
    int perClient = 16;
    int connections = 128;
  };

  LoopbackHttp() : LoopbackHttp(Limits{}) {}
  explicit LoopbackHttp(Limits limits);
  ~LoopbackHttp();
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

  // Set the handlers here before start().
  httplib::Server& server();
  // Binds and starts serving; false when no port could be bound.
  bool start();
  void stop();
  int port() const { return port_; }
  std::string url(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = -1;
};

}  // namespace sandbox
