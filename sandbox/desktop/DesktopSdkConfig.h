#pragma once
// Settings of the desktop SDK: device values, switches at start, timings of
// the stand-ins and of the cash service, the WeChat test user.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {
class Config;
}

namespace sandbox {

struct DesktopSdkConfig {
  std::filesystem::path dataDir;  // analytics.jsonl and the cash service's file go here
  std::filesystem::path tiersFile;  // empty: content/sandbox/withdraw_tiers.json

  // Device values of the SDK.
  std::string prjid = "10086";
  std::string appid = "puzzle.desktop";
  std::string lsn = "desktop";
  std::string imei = "860000000000001";
  std::string packageName = "com.puzzle.desktop";
  std::string deviceModel = "Desktop SDK";  // the phone model the device service names
  int netState = 1;                   // 0: no network
  std::string redPacketSwitch = "1";  // custom switch "redpacket"
  int videoLimitOpenNum = 0;

  // The ranges the number settings may take (a value outside is refused
  // with a warning naming it, and the default kept).
  static constexpr double kMaxAdSeconds = 60;
  static constexpr double kMaxReplyDelay = 60;
  static constexpr double kMaxCount = 1e6;

  double adSeconds = 2.0;        // game time a full-screen ad stand-in stays up
  int adEcpm = 1000;
  double cashReplyDelay = 0.3;   // game seconds before a cash reply arrives
  double socialReplyDelay = 0.1;

  // The WeChat user of getUserInfo.
  std::string wxOpenId = "oDeskTopWx0123456789abcdefgh";  // 28 characters
  std::string wxNickName = "桌面玩家";
  std::string wxHeadUrl;
  std::string wxAccessToken = "wxdesk0001";

  // Pages (privacy policy, instructions) go to the system browser only when
  // set (the window build); otherwise they are logged.
  bool openPagesInBrowser = false;
  std::string privacyPolicyUrl = "https://example.com/privacy";

  // The cross-promotion data ("getXyxConfigString"), a JSON text; empty:
  // the SDK has none. Like the phone SDK it answers the data only after the
  // game has asked for it once ("requestXyxConfig"), unless xyxReadyAtStart.
  std::string xyxConfig;
  bool xyxReadyAtStart = false;

  // The call and event records keep the newest this many each (the
  // automation channel's indices still count from the first of the run).
  std::size_t keptRecords = 10000;

  bool hasBridgeClass = true;
  bool hasActivity = true;

  // Takes the "sdk.*" keys of the game's configuration over the defaults
  // ("sdk.imei", "sdk.redPacketSwitch", "sdk.cashReplyDelay", ...).
  void Read(const engine::Config& config);
};

}  // namespace sandbox
