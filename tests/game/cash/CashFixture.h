#pragma once
// The harness with the desktop SDK's cash server offering the tiers a test
// writes (or the sandbox's own), and helpers to wait for its replies.
#include <fstream>
#include <string>

#include "engine/core/Config.h"  // GameHarness holds one by unique_ptr
#include "game/cash/NetServe.h"
#include "game/core/UserData.h"
#include "game/startup/GameComponents.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "support/GameHarness.h"

class CashFixture : public testsupport::GameHarness {
 protected:
  // Tiers of the cash server as JSON (empty: the sandbox's own file).
  virtual std::string tiers() const { return {}; }

  void SetUp() override {
    std::string config = R"({"sdk": {"cashReplyDelay": 0.2)";
    if (!tiers().empty()) {
      std::ofstream(dataDir() / "tiers.json") << tiers();
      config += R"(, "tiersFile": ")" + (dataDir() / "tiers.json").string() + "\"";
    }
    std::ofstream(dataDir() / "config.json") << config << "}}";
    GameHarness::SetUp();
    RegisterGameComponents();  // the tip box's template uses the UI widgets
  }
  // Waits out the desktop SDK's reply delay.
  void settle(double seconds = 0.5) { advance(seconds); }
  // Logs in as a guest and fetches the configuration through the SDK.
  void loginAndConfigure() {
    bool in = false, configured = false;
    NetServe::This()->Login([&](bool ok) { in = ok; });
    settle();
    ASSERT_TRUE(in);
    NetServe::This()->GeTxConditionInfo([&](bool ok) { configured = ok; });
    settle();
    ASSERT_TRUE(configured);
  }
};
