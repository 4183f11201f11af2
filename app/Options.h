#pragma once
// The command line of the `puzzle` executable.
#include <optional>
#include <string>
#include <vector>

struct Options {
  bool help = false;
  bool headless = false;
  bool automation = false;
  bool demo = false;
  bool jni = false;  // the SDK bridge through the JNI side and a VM
  std::optional<double> runFor;  // simulated seconds
  std::optional<int> autoplay;   // levels to play like a player
  std::optional<unsigned> seed;
  bool claims = false;           // autoplay also takes timed packets, tasks and the wheel
  bool frameByFrame = false;     // headless idle time stepped at 60 frames a second  // fixes every random draw and autoplay choice
  std::string dataDir;
  std::string config;
  std::string scene;
  std::string screenshot;
  // --screen WxH: the phone screen the run stands for (0: none given).
  int screenWidth = 0, screenHeight = 0;
  std::string simSession;  // (headless) one session of a simulated player, started by `puzzle simulate`
  // `puzzle prefs ...`
  bool prefs = false;
  std::vector<std::string> prefsArgs;
};

// Answers the options, or an error text.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();
