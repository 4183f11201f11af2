#include "game/tasks/TaskPanel.h"

#include "game/core/Debug_ger.h"

void TaskPanel::UpdateItem() { Debug_ger::Log("TaskPanel.UpdateItem: stands in (the task page is not built yet)"); }
