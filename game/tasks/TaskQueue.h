#pragma once
// The rules of the task queue: two tasks run at a time, the first and the
// second of the queue; finishing one removes it and starts the next ones.
// Near the end of the queue only the tasks that exist start, so the queue
// runs down to empty without a gap.
#include <vector>

#include "game/tasks/TaskData.h"

// A queue without running tasks (a fresh install) runs its first two tasks
// (as many as it holds).
void StartRunningPair(AllTaskData& all);

struct FinishResult {
  bool removed = false;       // the task was running and has left the queue
  bool wasFirst = false;      // it was the first running task
  std::vector<int> started;   // ids of the tasks that started, in order
};

// Removes the running task `id` and starts what follows it: after the first
// running task, the next task of the queue (the second becomes the first);
// after the first with no second left, the next two. After the second, none
// starts until the first is claimed ("不能解锁" is logged). A task that is not
// running stays ("完成任务逻辑出错"). Every started task's counter restarts.
FinishResult FinishRunningTask(AllTaskData& all, int id);

// The task of the queue with that id, or nullptr.
TaskData* FindTask(AllTaskData& all, int id);
