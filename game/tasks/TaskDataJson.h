#pragma once
// JSON of the task records in their stored shape:
//   {"taskDatas":[{"id":1,"taskNum":3,"msg":"...","type":"Pass","num":1,"state":1}, ...],
//    "DoingTask":{"1":true,"2":false}}
// Missing members keep the record defaults.
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Json.h"
#include "game/tasks/TaskData.h"

void to_json(nlohmann::json& j, const TaskData& t);
void from_json(const nlohmann::json& j, TaskData& t);
void to_json(nlohmann::json& j, const AllTaskData& a);
void from_json(const nlohmann::json& j, AllTaskData& a);

std::string AllTaskDataToJson(const AllTaskData& data);
// Nothing (with the reason in *error) when text is not JSON of an object.
std::optional<AllTaskData> AllTaskDataFromJson(std::string_view text, std::string* error = nullptr);
