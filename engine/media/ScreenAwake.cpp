#include "engine/media/ScreenAwake.h"

#include <SDL.h>

namespace engine::screen {
namespace {
bool awake = false;
}

void setKeepAwake(bool keepAwake) {
  awake = keepAwake;
  // The hint covers video started later; the calls cover video running now.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, keepAwake ? "0" : "1");
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (keepAwake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  }
}

bool keepAwake() { return awake; }

}  // namespace engine::screen
