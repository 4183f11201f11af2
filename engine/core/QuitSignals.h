#pragma once
// SIGTERM and SIGINT end a run the way the player's quit does: the frame
// loop (windowed or headless) sees Engine::quitRequested() and the run
// winds down, the store committed, instead of being killed mid-write or, in
// headless runs, ignored.
namespace engine::quitsignals {

// Installs the handlers (once; later calls do nothing). Blocking reads, such
// as the automation channel's, are interrupted rather than restarted.
void install();
// The signal received (SIGTERM, SIGINT), or 0.
int received();
// Forgets a received signal (tests).
void clear();

}  // namespace engine::quitsignals
