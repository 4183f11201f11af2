#pragma once
// The red-packet server and the IP-location service of the sandbox for
// tests of the game's side: InProcessRedPacket serves them on loopback in
// this process, RedPacketProcess runs the `puzzle-sandbox` executable (whose
// faults are switched by command). Both make fresh keys and point the game's
// run at themselves, and point it back at the configuration when they go.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/codec/Json.h"
#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "game/cash/HongbaoSender.h"
#include "game/cash/HongbaoServer.h"
#include "game/cash/Location.h"
#include "sandbox/redpacket/LocationService.h"
#include "sandbox/redpacket/RedPacketKeys.h"
#include "sandbox/redpacket/RedPacketServer.h"
#include "sandbox/services/LoopbackHttp.h"
#include "support/ChildProcess.h"

namespace testsupport {

// Polls the HTTP client (delivering completions) until done() or the cap.
template <class Done>
bool pollUntil(Done done, double capSeconds = 15) {
  auto cap = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > cap) return false;
    engine::Http::pollWait(0.02);
  }
  return true;
}

// Runs frames (each delivers HTTP completions in its HTTP phase, and
// routines resume) until done() or the cap in real seconds.
template <class Done>
bool frameUntil(Done done, double capSeconds = 15) {
  auto cap = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > cap) return false;
    engine::Engine::frame();
    if (!done()) engine::Http::pollWait(0.01);
  }
  return true;
}

// Points the game's red-packet server and location service at origin.
inline void useRedPacketSandbox(const std::string& origin, const sandbox::RedPacketKeys& keys) {
  HongbaoServer::Use({origin, origin, keys.requestKey, keys.responseKey});
  Location::UseService(origin, keys.locationKey);
}

inline void forgetRedPacketSandbox() {
  HongbaoServer::Reset();
  HongbaoSender::isTest = false;
  Location::UseConfiguredService();
}

class InProcessRedPacket {
 public:
  sandbox::RedPacketKeys keys = sandbox::RedPacketKeys::Generate();

  InProcessRedPacket() {
    server_ = std::make_unique<sandbox::RedPacketServer>(http_, keys);
    sandbox::addLocationService(http_, keys.locationKey);
    http_.start();
    useRedPacketSandbox(origin(), keys);
  }
  ~InProcessRedPacket() {
    server_.reset();  // lets held answers go before the server stops
    http_.stop();
    forgetRedPacketSandbox();
  }
  sandbox::RedPacketServer& server() { return *server_; }
  std::string origin() const { return http_.url(""); }

 private:
  sandbox::LoopbackHttp http_;
  std::unique_ptr<sandbox::RedPacketServer> server_;
};

class RedPacketProcess {
 public:
  sandbox::RedPacketKeys keys = sandbox::RedPacketKeys::Generate();

  explicit RedPacketProcess(const std::filesystem::path& folder) : keyFile_(folder / "redpacket-keys.json") {
    keys.WriteFile(keyFile_);
    child_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{std::string(PUZZLE_BINARY_DIR) + "/tools/sandbox/puzzle-sandbox", "--keys",
                                 keyFile_.string()});
    if (auto first = child_->readLine(15)) {
      auto j = engine::codec::parseJson(*first);
      if (j && j->is_object()) engine::codec::readField(*j, "port", port_);
    }
    if (port_ > 0) useRedPacketSandbox(origin(), keys);
  }
  ~RedPacketProcess() {
    if (child_->started()) {
      child_->writeLine(R"({"cmd":"quit"})");
      child_->wait(10);
    }
    forgetRedPacketSandbox();
  }
  bool running() const { return port_ > 0; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // One command and its answer (nothing when the process did not answer).
  std::optional<engine::codec::Json> command(const engine::codec::Json& cmd) {
    if (!child_->writeLine(cmd.dump())) return std::nullopt;
    auto line = child_->readLine(15);
    if (!line) return std::nullopt;
    return engine::codec::parseJson(*line);
  }
  bool fault(const std::string& name, int ms = 0) {
    auto r = command({{"cmd", "fault"}, {"fault", name}, {"ms", ms}});
    return r && r->value("ok", false);
  }

 private:
  std::filesystem::path keyFile_;
  std::unique_ptr<ChildProcess> child_;
  int port_ = -1;
};

}  // namespace testsupport
