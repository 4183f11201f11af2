/*
 * Links task kinds and their names through one table that both lookups scan, so a kind without a
 * row in it cannot be found by name and is printed as "None".
 */
#include "game/tasks/TaskData.h"

namespace {
struct TypeName { TaskType type; const char* name; };
constexpr TypeName kTypeNames[] = {
    {TaskType::None, "None"},       {TaskType::Pass, "Pass"},         {TaskType::AllPass, "AllPass"},
    {TaskType::Video, "Video"},     {TaskType::AllVideo, "AllVideo"}, {TaskType::ConPass, "ConPass"},
};
}  // namespace

std::optional<TaskType> TaskTypeFromName(std::string_view name) {
  for (const auto& t : kTypeNames) {
    if (name == t.name) return t.type;
  }
  return std::nullopt;
}

const char* TaskTypeName(TaskType type) {
  for (const auto& t : kTypeNames) {
    if (t.type == type) return t.name;
  }
  return "None";
}
