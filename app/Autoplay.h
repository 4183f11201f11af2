#pragma once
// `puzzle --headless --autoplay N`: plays N levels of the game scene like a
// player, through injected pointer input only (press on a piece, drag it to
// the point that lands it, release; then the reward panel's buttons), one
// line per level. With a screenshot
// file ("shot.png"), the last level is also shot half done, a piece held
// over its place ("shot-held.png"), and once finished ("shot-done.png").
// Answers the exit code.
#include <cstdint>
#include <string>

namespace sandbox {
class DesktopSdk;
}

// Each level's line also says how its red packet was taken, the tickets
// credited and the balance after. seed fixes the choices and ad outcomes.
// With claims, each ready timed packet, finished task and daily wheel is
// taken after the level's reward, one line each (app/AutoplayClaims.h).
class Game;

// The desktop SDK's replies and ads keep game time of their own: idle time
// jumps to them too, for as long as this lives.
struct SdkDue {
  int id = 0;
  explicit SdkDue(sandbox::DesktopSdk* sdk);
  ~SdkDue();
  SdkDue(const SdkDue&) = delete;
  SdkDue& operator=(const SdkDue&) = delete;
};

// The loading screen runs until the game scene's board is there (nullptr
// when it does not come within a minute of real time).
Game* waitForGame();
// Drags the level's pieces home one by one as a player would, until it is
// won; with shotWhileHeld, shoots the piece of drag shootAtDrag while held.
// Answers the drags made.
int solveLevel(Game& game, int shootAtDrag = -1, const std::string& shotWhileHeld = {});
// Whether the level is still being played (not yet won).
bool levelPlaying();

int runAutoplay(int levels, const std::string& screenshot = {}, std::uint32_t seed = 1,
                sandbox::DesktopSdk* sdk = nullptr, bool claims = false);
