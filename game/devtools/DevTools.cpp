/*
 * Decides from an override, the build type and the configuration whether the developer tools act
 * and whether log lines are copied.
 */
#include "game/devtools/DevTools.h"

#include "engine/core/Config.h"

namespace DevTools {

namespace {
bool setting(const char* key) {
  const engine::Config* c = engine::Config::current();
  // Without a current configuration the setting counts as off.
  return c && c->getBool(key, false);
}
std::optional<bool> forced;
}  // namespace

bool Present() {
  if (forced) return *forced;
#ifndef NDEBUG
  return true;
#else
  return setting("devtools.enabled");
#endif
}

void SetPresent(std::optional<bool> present) { forced = present; }

bool CopyLogToScreen() {
#ifdef __ANDROID__
  return true;
#else
  return setting("devtools.screenLog");
#endif
}

}  // namespace DevTools
