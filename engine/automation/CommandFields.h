#pragma once
// Reading command fields with answers that name the field at fault. For the
// command implementations only (includes nlohmann/json.hpp).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/automation/AutomationChannel.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace engine::automation {

using Json = nlohmann::json;

std::string requireString(const Json& cmd, const char* field);
std::optional<std::string> optionalString(const Json& cmd, const char* field);
double requireNumber(const Json& cmd, const char* field);
std::optional<double> optionalNumber(const Json& cmd, const char* field);

// A day of frames per command keeps a typo from hanging the run for hours.
constexpr double kMaxCommandSeconds = 24 * 3600;
// Seconds of simulated time, 0 to kMaxCommandSeconds; def when absent.
double secondsField(const Json& cmd, const char* field, std::optional<double> def = std::nullopt);

// A node by its path from the world's roots, or a CommandError.
Node* requireNode(const std::string& path);
// A screen point: [x, y], or a node path (the centre of its screen rectangle).
Vec2 pointOf(const Json& value, const char* field);

}  // namespace engine::automation
