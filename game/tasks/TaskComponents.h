#pragma once
// Registers the task list's component types: "Task" (a row of
// "Prefabs/TaskPrefab") and "TaskPanel" (the task page).
void RegisterTaskComponents();
