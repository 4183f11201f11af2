/*
 * Decides which red-packet server and keys apply and builds the full address of a request. A
 * server set with Use lives in the current run's storage and replaces the configuration as a
 * whole; otherwise the configuration is read again at each call. Address checks the host and
 * completes it, and Ready adds the test for the signing key, so a sender asks Ready first and then
 * Address.
 */
#include "game/cash/HongbaoServer.h"

#include "engine/core/Config.h"
#include "game/core/GameRun.h"

namespace {

// The server a run chose for itself; the run forgets it when it ends.
struct ChosenServer {
  std::optional<HongbaoServer> server;
};
std::optional<HongbaoServer>& chosen() { return GameRun::current().get<ChosenServer>().server; }

// The origin must contain "://", which Address ensures before it calls this. The character after
// the name must end the host: "localhost:80" matches, but "localhost.example" does not.
bool onThisMachine(std::string_view origin) {
  auto rest = origin.substr(origin.find("://") + 3);
  for (std::string_view local : {"127.0.0.1", "localhost", "[::1]"}) {
    if (rest.starts_with(local) && (rest.size() == local.size() || rest[local.size()] == ':' ||
                                    rest[local.size()] == '/'))
      return true;
  }
  return false;
}

}  // namespace

HongbaoServer HongbaoServer::FromConfig(const engine::Config* config) {
  HongbaoServer s;
  // No configuration gives empty settings, which Ready reports as a missing signing key.
  if (!config) return s;
  s.releaseHost = config->getString(ConfigReleaseHost);
  s.testHost = config->getString(ConfigTestHost);
  s.requestKey = config->getString(ConfigRequestKey);
  s.responseKey = config->getString(ConfigResponseKey);
  return s;
}

HongbaoServer HongbaoServer::Current() {
  const auto& server = chosen();
  // The caller gets a copy, so changing it does not change the server in use.
  return server ? *server : FromConfig(engine::Config::current());
}

void HongbaoServer::Use(HongbaoServer server) { chosen() = std::move(server); }

void HongbaoServer::Reset() { chosen().reset(); }

std::optional<std::string> HongbaoServer::Address(bool test, std::string_view path, std::string* why) const {
  const std::string& host = test ? testHost : releaseHost;
  const char* key = test ? ConfigTestHost : ConfigReleaseHost;
  auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (host.empty()) return fail(std::string("the red-packet server is not configured (") + key + ")");
  std::string origin = host;
  if (host.find("://") == std::string::npos) {
    // A bare host h becomes https, h and port 6601 for release, or http, h and port 6107 for test.
    origin = (test ? "http://" : "https://") + host + ":" + std::to_string(test ? TestPort : ReleasePort);
  } else if (!host.starts_with("http://") && !host.starts_with("https://")) {
    return fail(std::string("the red-packet server address is neither http nor https (") + key + ")");
  }
  // Balances and withdrawals travel to the release server: only over TLS,
  // unless the server is a stand-in on this machine.
  if (!test && !origin.starts_with("https://") && !onThisMachine(origin))
    return fail(std::string("the release red-packet server must be an https address (") + key + ")");
  while (origin.ends_with('/')) origin.pop_back();
  // Trailing slashes are gone by now, so the path must bring its own leading slash.
  return origin + std::string(path);
}

bool HongbaoServer::Ready(bool test, std::string* why) const {
  if (requestKey.empty()) {
    if (why) *why = std::string("the request-signing key is not configured (") + ConfigRequestKey + ")";
    return false;
  }
  // The path does not matter here; the call is made for its host checks and for the reason it
  // leaves in why.
  return Address(test, "/", why).has_value();
}
