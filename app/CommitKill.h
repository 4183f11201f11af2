#pragma once
// Crash and quit tests of the player's store. With PUZZLE_KILL_BEFORE_COMMIT=N
// in the environment the process kills itself (SIGKILL, as a phone's system
// would) just before its Nth commit reaches the file, so the test can start
// the game again on the same data folder and look at what was kept. With
// PUZZLE_TERM_AT_COMMIT=N it sends itself SIGTERM at its Nth commit instead:
// the quit lands in the very frame that commits (the one that pays a level,
// say), and the run ends as after any SIGTERM, the commit kept. With
// PUZZLE_TRACE_COMMITS=1 every commit is numbered on standard error, so a
// test can pick the moments it wants to stop at.
namespace engine {
class PrefStore;
}

void armCommitKill(engine::PrefStore& store);
