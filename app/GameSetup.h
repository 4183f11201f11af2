#pragma once
// Everything the game needs before its first frame, and its teardown: the
// SDK behind the bridge, the game's component types, the scenes as data.
// Each subsystem adds its start-up here, in order.
struct Options;

void setUpGame(const Options& options);
// The scene the run opens: the game, or a developer scene named with --scene.
// Answers false when it cannot be loaded.
bool openFirstScene(const Options& options);
void tearDownGame();
