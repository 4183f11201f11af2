#include "game/core/Debug_ger.h"

#include "engine/core/Log.h"

void Debug_ger::Log(std::string_view message) { engine::log::info(message); }
void Debug_ger::LogWarning(std::string_view message) { engine::log::warning(message); }
void Debug_ger::LogError(std::string_view message) { engine::log::error(message); }
