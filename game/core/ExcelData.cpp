/*
 * Turns the two configuration tables into JSON text and back, leaving the fields of a row to the
 * TaskData and LocalAmountList conversions. A table that is missing or not an array leaves its
 * list empty, and a row that is not an object is skipped, so neither makes FromJson answer
 * nothing.
 */
#include "game/core/ExcelData.h"

#include "engine/codec/Json.h"
#include "game/core/LocalAmountListJson.h"
#include "game/tasks/TaskDataJson.h"

std::string ExcelData::ToJson() const {
  nlohmann::json j{{"taskDatas", taskDatas}, {"LocalAmountLists", LocalAmountLists}};
  return j.dump(1) + "\n";
}

std::optional<ExcelData> ExcelData::FromJson(std::string_view text, std::string* error) {
  auto j = engine::codec::parseJson(text, error);
  if (!j) return std::nullopt;
  if (!j->is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  ExcelData data;
  if (auto it = j->find("taskDatas"); it != j->end() && it->is_array()) {
    for (const auto& row : *it) {
      if (row.is_object()) data.taskDatas.push_back(row.get<TaskData>());
    }
  }
  if (auto it = j->find("LocalAmountLists"); it != j->end() && it->is_array()) {
    for (const auto& row : *it) {
      if (row.is_object()) data.LocalAmountLists.push_back(row.get<LocalAmountList>());
    }
  }
  return data;
}
