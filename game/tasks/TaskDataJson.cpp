/*
 * Turns the task queue into JSON text and back. Writing goes through the to_json overloads that
 * nlohmann finds by argument type, the queue's calling the row's. Reading parses the text, insists
 * on an object at the root and then fills a default-constructed record, so a missing member leaves
 * its default.
 */
#include "game/tasks/TaskDataJson.h"

#include <charconv>

#include "engine/core/Log.h"

using engine::codec::readField;

void to_json(nlohmann::json& j, const TaskData& t) {
  j = nlohmann::json{{"id", t.id},   {"taskNum", t.taskNum}, {"msg", t.msg},
                     {"type", t.type}, {"num", t.num},       {"state", static_cast<int>(t.state)}};
}

void from_json(const nlohmann::json& j, TaskData& t) {
  readField(j, "id", t.id);
  readField(j, "taskNum", t.taskNum);
  readField(j, "msg", t.msg);
  readField(j, "type", t.type);
  readField(j, "num", t.num);
  // Starts from the present value, so a row without "state" keeps it.
  int state = static_cast<int>(t.state);
  readField(j, "state", state);
  t.state = static_cast<LockStatu>(state);
}

void to_json(nlohmann::json& j, const AllTaskData& a) {
  nlohmann::json doing = nlohmann::json::object();
  // JSON object keys are strings, so id 1 is written under "1".
  for (const auto& [id, first] : a.DoingTask) doing[std::to_string(id)] = first;
  j = nlohmann::json{{"taskDatas", a.taskDatas}, {"DoingTask", doing}};
}

void from_json(const nlohmann::json& j, AllTaskData& a) {
  if (auto it = j.find("taskDatas"); it != j.end() && it->is_array()) {
    a.taskDatas.clear();
    for (const auto& row : *it) {
      // Entries that are not objects are dropped; the others keep their order.
      if (row.is_object()) a.taskDatas.push_back(row.get<TaskData>());
    }
  }
  if (auto it = j.find("DoingTask"); it != j.end() && it->is_object()) {
    a.DoingTask.clear();
    for (const auto& [key, value] : it->items()) {
      int id = 0;
      auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
      // The whole key must be a number: "12" gives 12, while "12a" stops before the "a" and is
      // skipped. One bad entry does not cost the others.
      if (ec != std::errc() || end != key.data() + key.size() || !value.is_boolean()) {
        engine::log::warning("DoingTask: ignoring entry \"" + key + "\"");
        continue;
      }
      a.DoingTask[id] = value.get<bool>();
    }
  }
}

std::string AllTaskDataToJson(const AllTaskData& data) { return nlohmann::json(data).dump(); }

std::optional<AllTaskData> AllTaskDataFromJson(std::string_view text, std::string* error) {
  auto j = engine::codec::parseJson(text, error);
  if (!j) return std::nullopt;
  if (!j->is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  return j->get<AllTaskData>();
}
