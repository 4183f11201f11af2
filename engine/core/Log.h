#pragma once
// Log sink with levels. Lines go to standard error; hooks (the on-screen debug
// list, tests) see every line too.
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

using Hook = std::function<void(Level, const std::string&)>;

void write(Level level, std::string_view message);
inline void info(std::string_view m) { write(Level::Info, m); }
inline void warning(std::string_view m) { write(Level::Warning, m); }
inline void error(std::string_view m) { write(Level::Error, m); }

// Returns an id for removeHook.
int addHook(Hook hook);
void removeHook(int id);

// Below this level nothing is printed (hooks still see every line).
void setPrintLevel(Level level);

}  // namespace engine::log
