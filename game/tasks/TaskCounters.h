#pragma once
// The player counter behind each task kind, and its reset when a task of
// that kind starts or is claimed. AllPass and AllVideo count all time and are
// never reset.
#include "game/tasks/TaskData.h"

// The counter of the kind (0 for None).
int TaskCount(TaskType type);
// Pass, Video and ConPass go back to 0; the other kinds keep their count.
void ResetTaskCount(TaskType type);
// The kind a task row names; None (with a warning naming the task) when
// the name is not a task kind.
TaskType TaskTypeOf(const TaskData& data);
