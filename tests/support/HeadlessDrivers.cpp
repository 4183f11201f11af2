// Every test process uses SDL's dummy video and audio drivers, so the real
// renderer and mixer code runs without a display or sound card. (Set here
// rather than through CTest, whose property lists cannot carry two
// variables through test discovery.)
#include <cstdlib>

namespace {
const bool kDummyDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace
