#pragma once
// Everything the game needs before its first frame, and its teardown: the
// SDK behind the bridge, the game's component types, the scenes as data.
// Each subsystem adds its start-up here, in order.
#include <cstdint>
#include <functional>

struct Options;

void setUpGame(const Options& options);
// The loopback time endpoints answer this clock (UTC milliseconds) instead
// of the system's; set before setUpGame (the simulator's days).
void setLocalTimeSource(std::function<std::int64_t()> nowUtcMs);
// The scene the run opens: the game, or a developer scene named with --scene.
// Answers false when it cannot be loaded.
bool openFirstScene(const Options& options);
void tearDownGame();
