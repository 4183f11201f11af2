#pragma once
// A real HTTP server on 127.0.0.1 at a port picked by the system, serving on
// its own thread for the life of the object.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackServer {
 public:
  httplib::Server server;

  LoopbackServer() = default;
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  ~LoopbackServer() { stop(); }

  // Call after the handlers are set.
  void start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void stop() {
    releaseHeld();
    if (thread_.joinable()) {
      server.stop();
      thread_.join();
    }
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // For handlers that answer late: blocks until releaseHeld() (or the
  // server stops), at most `cap`.
  void hold(std::chrono::milliseconds cap = std::chrono::milliseconds(10000)) {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, cap, [this] { return released_; });
  }
  void releaseHeld() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    cv_.notify_all();
  }

 private:
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
};

}  // namespace testsupport
