#pragma once
// The maker's red-packet server, played on loopback. Four endpoints take a
// POST whose body is the Base64 of a JSON request, check its MD5 signature
// with the request key, and answer plain JSON signed with the response key:
//
//   /diamondtotalpoint/v4  balance report: keeps the device's balance and its highest
//   /redpackwithdraw/v4    withdrawal: kept in the device's history
//   /redpackDraw/v1        withdrawal configuration (offers, history, timestamp)
//   /eventpostpoint/v1     event report: kept
//
// A request that is not Base64 JSON answers HTTP 400; a wrong signature
// answers error 1001. For tests a fault can be switched on that changes
// every answer (see Fault). Handlers run on the server's threads; every
// method here is safe to call from any thread.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sandbox/redpacket/RedPacketKeys.h"

namespace sandbox {

class LoopbackHttp;

class RedPacketServer {
 public:
  enum class Fault {
    None,
    Unsigned,   // signed replies come without their sign
    WrongSign,  // signed with another key
    Error,      // error 500 with an errmsg, HTTP 200
    HttpError,  // HTTP 500, no JSON
    Slow,       // answers after the set delay
    Malformed,  // HTTP 200 with a body that is not JSON
    Silent,     // never answers (until released or stopped)
  };
  static std::optional<Fault> FaultNamed(const std::string& name);

  struct Balance {
    int redBalance = 0;
    int maxBalance = 0;
    int reports = 0;
  };

  // Adds the endpoints to http (before it starts). The server's state lives
  // as long as the longest of this object and http's handlers.
  RedPacketServer(LoopbackHttp& http, RedPacketKeys keys);
  // Releases held answers, so http can stop.
  ~RedPacketServer();
  RedPacketServer(const RedPacketServer&) = delete;
  RedPacketServer& operator=(const RedPacketServer&) = delete;

  void setFault(Fault fault, int slowMs = 0);
  // Lets every held (silent or slow) answer go and answers at once from now
  // on until setFault is called again.
  void releaseHeld();

  std::optional<Balance> balanceOf(const std::string& imei) const;
  // Requests that reached an endpoint path, whatever their answer.
  int requestCount(const std::string& path) const;
  // The last event id and value a device reported.
  std::optional<std::pair<std::string, std::string>> lastEvent(const std::string& imei) const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace sandbox
