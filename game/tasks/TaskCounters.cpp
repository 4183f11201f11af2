/*
 * Maps task kinds to the counters in UserData, for reading and for resetting after a claim. An
 * unknown kind name becomes None, which reads as 0 and resets nothing.
 */
#include "game/tasks/TaskCounters.h"

#include <string>

#include "game/core/Debug_ger.h"
#include "game/core/UserData.h"

int TaskCount(TaskType type) {
  switch (type) {
    case TaskType::Pass: return UserData::Task_Pass;
    case TaskType::AllPass: return UserData::Task_AllPass;
    case TaskType::Video: return UserData::Task_Video;
    case TaskType::AllVideo: return UserData::Task_AllVideo;
    case TaskType::ConPass: return UserData::Task_ConPass;
    case TaskType::None: break;
  }
  return 0;
}

void ResetTaskCount(TaskType type) {
  switch (type) {
    case TaskType::Pass: UserData::Task_Pass = 0; break;
    case TaskType::Video: UserData::Task_Video = 0; break;
    case TaskType::ConPass: UserData::Task_ConPass = 0; break;
    // The all-time totals are kept: after a claim at 20, an AllPass task with target 50 shows
    // 20/50.
    default: break;
  }
}

TaskType TaskTypeOf(const TaskData& data) {
  if (auto type = TaskTypeFromName(data.type)) return *type;
  Debug_ger::LogWarning("task " + std::to_string(data.id) + ": \"" + data.type + "\" is not a task kind");
  return TaskType::None;
}
