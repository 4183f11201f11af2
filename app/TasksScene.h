#pragma once
// The "tasks" developer scene (`puzzle --scene tasks`): the game scene with
// its task page open on the player's own tasks (the table's on a fresh data
// folder), to look at the rows, the claim buttons and the condition strip.
bool openTasksScene();
