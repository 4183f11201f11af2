// The task states of the game controller.
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/PrefKeys.h"
#include "game/core/UserData.h"
#include "game/startup/GameContral.h"
#include "game/tasks/TaskDataJson.h"

// Replaces the list in UserData when one is given, then writes the whole as JSON under
// PrefKeys::TaskDatas; without an argument it saves and logs the list already held.
void GameContral::SaveTaskDatas(std::optional<std::vector<TaskData>> TaskDatas) {
  const bool given = TaskDatas.has_value();
  if (given) UserData::AllTaskDatas.taskDatas = std::move(*TaskDatas);
  const std::string json = AllTaskDataToJson(UserData::AllTaskDatas);
  DataPrefabs::SetString(PrefKeys::TaskDatas, json);
  if (!given) Debug_ger::Log("TaskDatas:" + json);
}
