#pragma once
// A crash test of the player's store: with PUZZLE_KILL_BEFORE_COMMIT=N in
// the environment the process kills itself (SIGKILL, as a phone's system
// would) just before its Nth commit reaches the file, so the test can start
// the game again on the same data folder and look at what was kept. With
// PUZZLE_TRACE_COMMITS=1 every commit is numbered on standard error instead,
// so a test can pick the moments it wants to stop at.
namespace engine {
class PrefStore;
}

void armCommitKill(engine::PrefStore& store);
