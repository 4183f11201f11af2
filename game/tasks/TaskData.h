#pragma once
// The task records: one row of the task table (TaskData) and the player's
// task queue with its running pair (AllTaskData, stored under "TaskDatas").
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Values are fixed; the task table names them ("Pass", "Video", ...).
enum class TaskType { None = 0, Pass = 1, AllPass = 2, Video = 3, AllVideo = 4, ConPass = 5 };

enum class LockStatu { Locked = 0, unLock = 1, Finish = 2 };

// Mirrors the requirement kinds of the withdrawal configuration.
enum class ConditionType { None = 0, sign = 1, video = 2, pass = 3, lottery = 4, redpass = 5 };

// The TaskType spelled exactly (case-sensitive), or nothing.
std::optional<TaskType> TaskTypeFromName(std::string_view name);
const char* TaskTypeName(TaskType type);

struct TaskData {
  int id = 0;
  int taskNum = 0;      // target count
  std::string msg;      // title of the row
  std::string type;     // a TaskType name
  int num = 0;          // reward shown on the row, yuan
  LockStatu state = LockStatu::Locked;

  bool operator==(const TaskData&) const = default;
};

struct AllTaskData {
  std::vector<TaskData> taskDatas;  // the queue in table order; finished tasks leave it
  std::map<int, bool> DoingTask;    // running task ids: true the first, false the second

  bool operator==(const AllTaskData&) const = default;
};
