#pragma once
// Where the red-packet server is and the two shared keys of its protocol.
// All of it is configuration of the deployment (config.json):
//
//   "redpacket": { "releaseHost": "hb.example.com", "testHost": "10.0.0.5",
//                  "requestKey": "<8 characters>", "responseKey": "<7 characters>" }
//
// A host alone gets the kind's scheme and port (release: https, 6601; test:
// http, 6107). A full origin ("http://127.0.0.1:41234") is taken as it
// stands, for servers on ports chosen at run time (the sandbox). The release
// address must be HTTPS unless it is on this machine. The keys are secrets:
// nothing logs them.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Config;
}

struct HongbaoServer {
  static constexpr const char* ConfigReleaseHost = "redpacket.releaseHost";
  static constexpr const char* ConfigTestHost = "redpacket.testHost";
  static constexpr const char* ConfigRequestKey = "redpacket.requestKey";
  static constexpr const char* ConfigResponseKey = "redpacket.responseKey";
  static constexpr int ReleasePort = 6601;
  static constexpr int TestPort = 6107;

  std::string releaseHost;
  std::string testHost;
  std::string requestKey;   // signs every request (8 characters)
  std::string responseKey;  // verifies signed replies (7 characters)

  static HongbaoServer FromConfig(const engine::Config* config);

  // The server in use: the one this run set with Use(), else the process's
  // configuration as it is now.
  static HongbaoServer Current();
  // For a run that serves the protocol itself (the desktop sandbox) and for
  // tests; Reset() (or the run's end) goes back to the configuration.
  static void Use(HongbaoServer server);
  static void Reset();

  // The full address of path on the release or the test server, or nothing
  // (with the reason in *why) when that host is missing or not allowed.
  std::optional<std::string> Address(bool test, std::string_view path, std::string* why = nullptr) const;
  // Whether requests can be signed and sent to the release or the test
  // server; otherwise *why says which setting is missing or wrong.
  bool Ready(bool test, std::string* why = nullptr) const;
};
