/*
 * Formats each message once for standard error, subject to the print level, and then hands it to
 * every registered hook whatever that level is. The hooks live in a map keyed by ascending id, so
 * they run in the order they were added.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine::log {
namespace {
// Built on first use, so a hook can be added even from another global's initializer.
std::map<int, Hook>& hooks() {
  static std::map<int, Hook> h;
  return h;
}
int nextId = 1;
Level printLevel = Level::Info;
const char* prefix(Level l) {
  switch (l) {
    case Level::Info: return "";
    case Level::Warning: return "[warning] ";
    case Level::Error: return "[error] ";
  }
  return "";
}
}  // namespace

void write(Level level, std::string_view message) {
  if (level >= printLevel) {
    // The explicit length is needed because a string_view need not end in a NUL.
    std::fprintf(stderr, "%s%.*s\n", prefix(level), int(message.size()), message.data());
  }
  if (hooks().empty()) return;
  std::string text(message);
  // Copy so that a hook may remove itself while being called.
  auto copy = hooks();
  // Walking the copy means a hook removed during this pass by an earlier one is still called once
  // more.
  for (auto& [id, hook] : copy) hook(level, text);
}

int addHook(Hook hook) {
  int id = nextId++;
  hooks()[id] = std::move(hook);
  return id;
}

void removeHook(int id) { hooks().erase(id); }

void setPrintLevel(Level level) { printLevel = level; }

}  // namespace engine::log
