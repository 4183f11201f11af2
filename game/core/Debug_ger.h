#pragma once
// The game's logging facade: every line goes to the log and, on a phone (on
// the desktop with "devtools.screenLog"), into the on-screen error window's
// list too (DebugManager).
#include <string_view>

class Debug_ger {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};
