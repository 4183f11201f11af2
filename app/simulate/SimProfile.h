#pragma once
// A simulated player's habits: how they take red packets, how the desktop
// SDK's ads turn out for them, how often and how long they play, and which
// of the game's other rewards they go for. Named profiles are built in; a
// designer writes their own as a JSON file of the same fields.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct SimProfile {
  std::string name = "default";
  double multipliedShare = 0.5;  // red packets taken multiplied through a video
  double adNotReady = 0.04;      // rewarded videos the SDK has not ready
  double adFailed = 0.08;        // rewarded videos that play and fail
  bool watchesForcedVideo = true;  // the special level's video; else the game is closed there
  int sessionsPerDay = 3;
  double sessionMinutes = 6;     // game time a session lasts (the level under way is finished)
  double pauseMinutes = 180;     // between two sessions of a day
  double dayStartHour = 9;       // local time of the day's first session
  bool timedPackets = true;      // opens a timed red packet once it is ready
  bool tasks = true;             // claims a finished task
  bool wheel = true;             // spins the daily withdrawal's lucky wheel at 100 and 200 levels
  bool backFlow = true;          // claims the returning player's reward (else gives it up)
  bool withdraws = true;         // withdraws when a tier's amount and requirements are met

  nlohmann::json ToJson() const;
  // Fields missing from the file keep the default profile's values; a field
  // of the wrong type or range is an error (said in `error`).
  static std::optional<SimProfile> FromJson(const nlohmann::json& j, std::string& error);
  // A built-in profile by name, or a JSON file by path.
  static std::optional<SimProfile> Named(const std::string& nameOrFile, std::string& error);
  static std::vector<std::string> BuiltInNames();
};
