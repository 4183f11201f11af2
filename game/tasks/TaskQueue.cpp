#include "game/tasks/TaskQueue.h"

#include <algorithm>
#include <string>

#include "game/core/Debug_ger.h"
#include "game/tasks/TaskCounters.h"

namespace {

// Starts the next task of the queue that does not run yet (in a sound queue
// the running ones lead it, so this is the task after them) as the first or
// the second, with its counter restarted; false when no task is left.
bool startNext(AllTaskData& all, bool first, FinishResult& result) {
  auto it = std::find_if(all.taskDatas.begin(), all.taskDatas.end(),
                         [&all](const TaskData& t) { return !all.DoingTask.contains(t.id); });
  if (it == all.taskDatas.end()) return false;
  TaskData& task = *it;
  task.state = LockStatu::unLock;
  all.DoingTask[task.id] = first;
  ResetTaskCount(TaskTypeOf(task));
  result.started.push_back(task.id);
  return true;
}

}  // namespace

void StartRunningPair(AllTaskData& all) {
  if (!all.DoingTask.empty()) return;
  if (all.taskDatas.size() > 0) all.DoingTask[all.taskDatas[0].id] = true;
  if (all.taskDatas.size() > 1) all.DoingTask[all.taskDatas[1].id] = false;
}

TaskData* FindTask(AllTaskData& all, int id) {
  auto it = std::find_if(all.taskDatas.begin(), all.taskDatas.end(), [id](const TaskData& t) { return t.id == id; });
  return it == all.taskDatas.end() ? nullptr : &*it;
}

FinishResult FinishRunningTask(AllTaskData& all, int id) {
  FinishResult result;
  auto doing = all.DoingTask.find(id);
  if (doing == all.DoingTask.end()) {
    Debug_ger::LogError("完成任务逻辑出错");
    return result;
  }
  result.removed = true;
  result.wasFirst = doing->second;
  all.DoingTask.erase(doing);
  auto it = std::find_if(all.taskDatas.begin(), all.taskDatas.end(), [id](const TaskData& t) { return t.id == id; });
  if (it != all.taskDatas.end()) all.taskDatas.erase(it);

  if (!result.wasFirst) {
    Debug_ger::LogError("不能解锁");
    return result;
  }
  if (all.DoingTask.size() == 1) {
    // The second becomes the first; the next of the queue becomes the second.
    all.DoingTask.begin()->second = true;
    if (!startNext(all, false, result))
      Debug_ger::Log("task " + std::to_string(id) + " finished: no further task in the queue");
    return result;
  }
  // Neither runs any more (the second was claimed before): the next two start.
  if (!startNext(all, true, result) || !startNext(all, false, result))
    Debug_ger::Log("task " + std::to_string(id) + " finished: the queue holds " +
                   std::to_string(all.taskDatas.size()) + " more");
  return result;
}
