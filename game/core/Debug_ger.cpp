/*
 * Writes each message to the engine log first and then, while DevTools::CopyLogToScreen answers
 * true, hands it to DebugManager as bare text, without its level.
 */
#include "game/core/Debug_ger.h"

#include <string>

#include "engine/core/Log.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/DevTools.h"

namespace {
void toScreen(std::string_view message) {
  if (DevTools::CopyLogToScreen()) DebugManager::Log(std::string(message));
}
}  // namespace

void Debug_ger::Log(std::string_view message) {
  engine::log::info(message);
  toScreen(message);
}
void Debug_ger::LogWarning(std::string_view message) {
  engine::log::warning(message);
  toScreen(message);
}
void Debug_ger::LogError(std::string_view message) {
  engine::log::error(message);
  toScreen(message);
}
