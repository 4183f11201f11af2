#pragma once
// One session of one simulated player: the `puzzle` process started by
// `puzzle simulate` on the player's data folder with `--sim-session FILE`.
// The device clock and the loopback time endpoints start at the session's
// moment; the player plays levels for the profile's session length through
// pointer input, takes the claims the profile names, withdraws when a tier
// allows, and appends what happened to the player's record (JSON lines).
#include <cstdint>
#include <optional>
#include <string>

#include "app/simulate/SimProfile.h"

namespace sandbox {
class DesktopSdk;
}

struct SimSessionPlan {
  SimProfile profile;
  std::uint32_t seed = 1;  // this session's own, drawn from the run's seed
  int player = 0;
  int day = 0;             // 0-based
  int session = 0;         // 0-based within the day
  std::int64_t startUtcMs = 0;
  int utcOffsetMinutes = 480;
  std::string records;     // the player's JSON-lines record, appended to
  std::string endFile;     // where the session writes the UTC milliseconds it ended at and its levels

  nlohmann::json ToJson() const;
  static std::optional<SimSessionPlan> Read(const std::string& file, std::string& error);
};

// Before the game is set up: the clocks at the session's start, the seed.
void prepareSimSession(const SimSessionPlan& plan);
// Plays the session; answers the exit code.
int runSimSession(const SimSessionPlan& plan, sandbox::DesktopSdk* sdk);
