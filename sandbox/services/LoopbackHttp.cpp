#include "sandbox/services/LoopbackHttp.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace sandbox {

namespace {

using Clock = std::chrono::steady_clock;

// httplib serves one connection in a private member function. Its request
// reading is what a connection here runs, over a stream of our own with the
// whole-request deadline; an explicit instantiation may name a private
// member, so this is how the server reaches it. (A new httplib that changes
// the signature stops the build here, not the service at run time.)
using ProcessRequest = bool (httplib::Server::*)(httplib::Stream&, bool, bool&,
                                                 const std::function<void(httplib::Request&)>&);
struct ProcessRequestTag {
  friend ProcessRequest processRequestOf(ProcessRequestTag);
};
template <ProcessRequest Member>
struct NameProcessRequest {
  friend ProcessRequest processRequestOf(ProcessRequestTag) { return Member; }
};
template struct NameProcessRequest<&httplib::Server::process_request>;

std::string addressText(const sockaddr_storage& addr, int* port) {
  char text[INET6_ADDRSTRLEN] = {};
  const bool v6 = addr.ss_family == AF_INET6;
  const auto* in4 = reinterpret_cast<const sockaddr_in*>(&addr);
  const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&addr);
  if (port) *port = ntohs(v6 ? in6->sin6_port : in4->sin_port);
  const void* bytes = v6 ? static_cast<const void*>(&in6->sin6_addr) : static_cast<const void*>(&in4->sin_addr);
  return ::inet_ntop(addr.ss_family, bytes, text, sizeof text) ? text : "?";
}

// The peer's address without its port: one client, however many connections.
std::string peerAddress(int sock, int* port = nullptr) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (::getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return "?";
  return addressText(addr, port);
}

void refuse(int sock) {
  static constexpr char kBusy[] = "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
  (void)::send(sock, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

int millisUntil(Clock::time_point t) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
  return int(std::clamp<long long>(ms, 0, 1 << 30));
}

// A connection's socket as httplib reads and writes it: each wait is bounded
// by the idle time, and every read also by the request's deadline, which
// does not start again with each byte.
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(int sock, Clock::time_point deadline) : sock_(sock), deadline_(deadline) {}

  bool is_readable() const override { return wait(POLLIN, readWaitMs()); }
  bool is_writable() const override { return wait(POLLOUT, LoopbackHttp::kIdleSeconds * 1000); }

  ssize_t read(char* ptr, std::size_t size) override {
    if (begin_ == end_) {
      if (!is_readable()) return -1;
      ssize_t n;
      do n = ::recv(sock_, buffer_, sizeof buffer_, 0);
      while (n < 0 && errno == EINTR);
      if (n <= 0) return n;
      begin_ = 0;
      end_ = std::size_t(n);
    }
    const std::size_t n = std::min(size, end_ - begin_);
    std::copy_n(buffer_ + begin_, n, ptr);
    begin_ += n;
    return ssize_t(n);
  }

  ssize_t write(const char* ptr, std::size_t size) override {
    if (!is_writable()) return -1;
    ssize_t n;
    do n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = peerAddress(sock_, &port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    ip = ::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0 ? addressText(addr, &port) : "?";
  }
  socket_t socket() const override { return sock_; }

 private:
  int readWaitMs() const { return std::min(LoopbackHttp::kIdleSeconds * 1000, millisUntil(deadline_)); }
  bool wait(short events, int ms) const {
    if (events == POLLIN && begin_ != end_) return true;
    if (events == POLLIN && Clock::now() >= deadline_) return false;
    pollfd p{sock_, events, 0};
    int r;
    do r = ::poll(&p, 1, ms);
    while (r < 0 && errno == EINTR);
    return r > 0;
  }

  int sock_;
  Clock::time_point deadline_;
  char buffer_[4096];
  std::size_t begin_ = 0, end_ = 0;
};

// What the server and its connection threads share: the connections by
// client and the sockets of those being served. Held by a shared pointer, so
// a connection thread that ends last never outlives it.
struct Guard {
  LoopbackHttp::Limits limits;
  std::mutex mutex;
  std::condition_variable changed;
  int threads = 0;
  bool stopping = false;
  std::map<std::string, int> byClient;
  std::map<std::uint64_t, int> serving;  // id -> socket, until it is closed
  std::uint64_t nextId = 0;

  // The connection's number, or nothing when its client or the server is full.
  std::optional<std::uint64_t> admit(const std::string& client, int sock) {
    std::lock_guard lock(mutex);
    auto it = byClient.try_emplace(client, 0).first;
    if (stopping || int(serving.size()) >= limits.connections || it->second >= limits.perClient) {
      if (it->second == 0) byClient.erase(it);
      return std::nullopt;
    }
    ++it->second;
    serving.emplace(nextId, sock);
    return nextId++;
  }

  void closeServed(std::uint64_t id, const std::string& client, int sock) {
    {
      std::lock_guard lock(mutex);
      serving.erase(id);
      if (--byClient[client] <= 0) byClient.erase(client);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
  }

  // No new connection is taken, and the ones still reading end now (the
  // reading side only: an answer being written goes out whole).
  void beginStop() {
    std::lock_guard lock(mutex);
    stopping = true;
    for (auto& [id, sock] : serving) ::shutdown(sock, SHUT_RD);
  }
};

// A thread for each connection, so that no connection waits behind another.
// Past the limit of threads the connection is handled on the accepting
// thread, where it is refused at once (the server is full by then).
class ConnectionThreads : public httplib::TaskQueue {
 public:
  explicit ConnectionThreads(std::shared_ptr<Guard> guard) : guard_(std::move(guard)) {}

  void enqueue(std::function<void()> fn) override {
    {
      std::lock_guard lock(guard_->mutex);
      if (guard_->threads < guard_->limits.connections + kSpareThreads) {
        ++guard_->threads;
        std::thread([guard = guard_, fn = std::move(fn)] {
          fn();
          std::lock_guard lock(guard->mutex);
          --guard->threads;
          guard->changed.notify_all();
        }).detach();
        return;
      }
    }
    fn();
  }

  void shutdown() override {
    std::unique_lock lock(guard_->mutex);
    guard_->changed.wait(lock, [&] { return guard_->threads == 0; });
  }

 private:
  static constexpr int kSpareThreads = 8;
  std::shared_ptr<Guard> guard_;
};

class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(std::shared_ptr<Guard> guard) : guard_(std::move(guard)) {
    new_task_queue = [guard = guard_] { return new ConnectionThreads(guard); };
  }

 private:
  // One request a connection (the services answer rarely; a kept-alive
  // connection would only hold a thread), read within the deadline.
  bool process_and_close_socket(socket_t sock) override {
    const auto admitted = Clock::now();
    const std::string client = peerAddress(sock);
    const auto id = guard_->admit(client, sock);
    if (!id) {
      refuse(sock);
      return false;
    }
    DeadlineStream stream(sock, admitted + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(guard_->limits.requestSeconds)));
    bool closed = false;
    const bool ok = (this->*processRequestOf(ProcessRequestTag{}))(stream, true, closed, [](httplib::Request&) {});
    guard_->closeServed(*id, client, sock);
    return ok;
  }

  std::shared_ptr<Guard> guard_;
};

}  // namespace

struct LoopbackHttp::Impl {
  std::shared_ptr<Guard> guard = std::make_shared<Guard>();
  GuardedServer server{guard};
  std::thread thread;
  int listening = -1;
};

namespace {
// httplib listens with a queue of 5 waiting connections: a burst of clients
// past it has its handshakes dropped and retried a second later, however
// idle the server is. The queue is made longer once the port is bound.
constexpr int kListenQueue = 256;
}  // namespace

LoopbackHttp::LoopbackHttp(Limits limits) : impl_(std::make_unique<Impl>()) {
  impl_->guard->limits = limits;
  // The services take small requests; a client that floods only loses its
  // own connection.
  impl_->server.set_payload_max_length(kMaxRequestBody);
  impl_->server.set_read_timeout(kIdleSeconds, 0);
  impl_->server.set_write_timeout(kIdleSeconds, 0);
  impl_->server.set_socket_options([impl = impl_.get()](socket_t sock) {
    httplib::default_socket_options(sock);
    impl->listening = sock;
  });
}
LoopbackHttp::~LoopbackHttp() { stop(); }

httplib::Server& LoopbackHttp::server() { return impl_->server; }

bool LoopbackHttp::start() {
  if (impl_->thread.joinable()) return true;
  port_ = impl_->server.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  if (impl_->listening >= 0) ::listen(impl_->listening, kListenQueue);
  {
    std::lock_guard lock(impl_->guard->mutex);
    impl_->guard->stopping = false;
  }
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void LoopbackHttp::stop() {
  if (impl_->thread.joinable()) {
    impl_->guard->beginStop();
    impl_->server.stop();
    impl_->thread.join();  // after every connection has ended
  }
}

std::string LoopbackHttp::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace sandbox
