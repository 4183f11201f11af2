// `puzzle-sandbox`: the red-packet server, the IP-location service and the
// time endpoints on one loopback port, driven by JSON lines on stdin.
//
//   puzzle-sandbox --keys FILE [--fault NAME] [--slow-ms N]
//
// FILE holds {"requestKey", "responseKey", "locationKey"}; when it does not
// exist, fresh keys are made and written there (readable by its owner only),
// so the game's configuration can be pointed at them. The first line out is
// {"ok":true,"port":N}. Commands, one per line, each answered with one line:
//   {"cmd":"fault","fault":"slow","ms":3000}   none unsigned wrongSign error httpError slow malformed silent
//   {"cmd":"release"}                          lets held answers go
//   {"cmd":"balance","imei":"..."}             {"ok":true,"redBalance":..,"maxBalance":..,"reports":..}
//   {"cmd":"count","path":"/diamondtotalpoint/v4"}  {"ok":true,"count":..}
//   {"cmd":"quit"}
// The end of stdin ends the run as quit does.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/codec/Json.h"
#include "sandbox/redpacket/LocationService.h"
#include "sandbox/redpacket/RedPacketKeys.h"
#include "sandbox/redpacket/RedPacketServer.h"
#include "sandbox/services/LoopbackHttp.h"
#include "sandbox/services/TimeEndpoints.h"

namespace {

using engine::codec::Json;
using sandbox::RedPacketServer;

void answer(const Json& j) {
  std::cout << j.dump() << std::endl;
}

void fail(const std::string& why) { answer({{"ok", false}, {"error", why}}); }

const char* kUsage = "usage: puzzle-sandbox --keys FILE [--fault NAME] [--slow-ms N]\n";

// One command; false when the run should end.
bool run(RedPacketServer& server, const std::string& line) {
  auto cmd = engine::codec::parseJson(line);
  if (!cmd || !cmd->is_object()) {
    fail("not a JSON object");
    return true;
  }
  std::string name;
  engine::codec::readField(*cmd, "cmd", name);
  if (name == "quit") {
    answer({{"ok", true}});
    return false;
  }
  if (name == "fault") {
    std::string faultName;
    int ms = 0;
    engine::codec::readField(*cmd, "fault", faultName);
    engine::codec::readField(*cmd, "ms", ms);
    auto fault = RedPacketServer::FaultNamed(faultName);
    if (!fault) return fail("unknown fault: " + faultName), true;
    server.setFault(*fault, ms);
    answer({{"ok", true}});
  } else if (name == "release") {
    server.releaseHeld();
    answer({{"ok", true}});
  } else if (name == "balance") {
    std::string imei;
    engine::codec::readField(*cmd, "imei", imei);
    auto b = server.balanceOf(imei);
    if (!b) return fail("no balance reported by " + imei), true;
    answer({{"ok", true}, {"redBalance", b->redBalance}, {"maxBalance", b->maxBalance}, {"reports", b->reports}});
  } else if (name == "count") {
    std::string path;
    engine::codec::readField(*cmd, "path", path);
    answer({{"ok", true}, {"count", server.requestCount(path)}});
  } else {
    fail("unknown command: " + name);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string keysFile, faultName = "none";
  int slowMs = 0;
  for (int i = 1; i < argc; ++i) {
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (!std::strcmp(argv[i], "--keys")) keysFile = value();
    else if (!std::strcmp(argv[i], "--fault")) faultName = value();
    else if (!std::strcmp(argv[i], "--slow-ms")) slowMs = std::atoi(value().c_str());
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  auto fault = RedPacketServer::FaultNamed(faultName);
  if (keysFile.empty() || !fault) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  auto keys = sandbox::RedPacketKeys::ReadFile(keysFile);
  if (!keys) {
    keys = sandbox::RedPacketKeys::Generate();
    if (!keys->WriteFile(keysFile)) {
      std::fprintf(stderr, "puzzle-sandbox: cannot write the key file %s\n", keysFile.c_str());
      return 1;
    }
  }

  sandbox::LoopbackHttp http;
  sandbox::addTimeEndpoints(http);
  sandbox::addLocationService(http, keys->locationKey);
  RedPacketServer server(http, *keys);
  server.setFault(*fault, slowMs);
  if (!http.start()) {
    std::fputs("puzzle-sandbox: no loopback port could be bound\n", stderr);
    return 1;
  }
  answer({{"ok", true}, {"port", http.port()}});
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    if (!run(server, line)) break;
  }
  server.releaseHeld();
  return 0;
}
