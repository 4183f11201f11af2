#include "sandbox/services/LoopbackHttp.h"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace sandbox {

struct LoopbackHttp::Impl {
  httplib::Server server;
  std::thread thread;
};

LoopbackHttp::LoopbackHttp() : impl_(std::make_unique<Impl>()) {
  // A kept-alive connection would hold stop() for the whole keep-alive
  // time-out; these services answer rarely, so each answer closes its
  // connection.
  impl_->server.set_keep_alive_max_count(1);
  // The services take small requests; a client that floods or stalls only
  // loses its own connection.
  impl_->server.set_payload_max_length(kMaxRequestBody);
  impl_->server.set_read_timeout(kIdleSeconds, 0);
  impl_->server.set_write_timeout(kIdleSeconds, 0);
  impl_->server.set_keep_alive_timeout(kIdleSeconds);
}
LoopbackHttp::~LoopbackHttp() { stop(); }

httplib::Server& LoopbackHttp::server() { return impl_->server; }

bool LoopbackHttp::start() {
  if (impl_->thread.joinable()) return true;
  port_ = impl_->server.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void LoopbackHttp::stop() {
  if (impl_->thread.joinable()) {
    impl_->server.stop();
    impl_->thread.join();
  }
}

std::string LoopbackHttp::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace sandbox
