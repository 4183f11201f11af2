#pragma once
// The game's logging facade. On a phone each line is also copied into the
// on-screen debug list; on the desktop the on-screen list listens to the
// engine log, so lines go to the log only.
#include <string_view>

class Debug_ger {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};
