// Every benchmark program measures this game's code on its own content: the
// engine is told the game's data folder name and content folders before main.
#include "game/startup/GameIdentity.h"

namespace {
[[maybe_unused]] const bool kGameContent = [] {
  GameIdentity::Use();
  return true;
}();
}  // namespace
