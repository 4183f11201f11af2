#pragma once
// `puzzle --headless --autoplay N`: plays N levels of the game scene like a
// player, through injected pointer input only (press on a piece, drag it to
// the point that lands it, release), one line per level. With a screenshot
// file ("shot.png"), the last level is also shot half done, a piece held
// over its place ("shot-held.png"), and once finished ("shot-done.png").
// Answers the exit code.
#include <string>

int runAutoplay(int levels, const std::string& screenshot = {});
