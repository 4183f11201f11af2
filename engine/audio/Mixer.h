#pragma once
// The audio output, opened once on first use (SDL_mixer over SDL audio; the
// dummy driver in headless runs and tests, so the same code runs there).
// Without any output device the game runs silent: sources keep their state
// and nothing is heard.
#include <string>

namespace engine::audio {

// Headless runs: open on SDL's dummy driver (call before the first sound).
void useDummyDriver();

// Opens the output if it is not open yet; answers whether it is.
bool ensureOpen();
bool isOpen();
// The SDL audio driver in use ("pulseaudio", "dummy", ...), or "" when closed.
std::string driverName();
// What the output takes: samples a second, channels, bytes of one sample.
struct OutputFormat {
  int rate = 0, channels = 0, bytesPerSample = 0;
};
OutputFormat outputFormat();  // all 0 while closed
// Stops everything, frees every cached clip and closes the output (tests, shutdown).
void close();

// The global pause: every playing channel holds where it is (a full-screen
// ad plays over the game) and resumes when it is lifted.
void setGlobalPause(bool paused);
bool globalPause();

}  // namespace engine::audio
