#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererState.h"

// The window's events: the pointer into canvas pixels, keys by name, a
// close, and the window's picture lost or resized.
namespace engine {

using rendering::state;

void Renderer::pumpEvents() {
  auto& g = state();
  if (!g.videoInit) return;
  SDL_Event e;
  auto toCanvas = [&g](int x, int y) {
    // Mouse coordinates are in window points; the output may be larger (high DPI).
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(g.window, &ww, &wh);
    SDL_GetRendererOutputSize(g.renderer, &ow, &oh);
    Vec2 out{x * float(ow) / std::max(ww, 1), y * float(oh) / std::max(wh, 1)};
    return letterboxFor(ow, oh).toCanvas(out);
  };
  // Every waiting event, read with SDL_PeepEvents rather than SDL_PollEvent:
  // a poll stops at the marker an earlier wait (waitForInput) may have left
  // in the queue, and the events behind it would wait for the next frame.
  SDL_PumpEvents();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    switch (e.type) {
      case SDL_QUIT:
        g.closeRequested = true;
        Engine::requestQuit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::injectPointer(Input::PointerEvent::Down, toCanvas(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::injectPointer(Input::PointerEvent::Up, toCanvas(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        Input::injectPointer(Input::PointerEvent::Move, toCanvas(e.motion.x, e.motion.y));
        break;
      case SDL_KEYDOWN:
        // Held Backspace repeats, as text fields expect; other keys count once.
        if (!e.key.repeat || e.key.keysym.sym == SDLK_BACKSPACE) Input::injectKey(SDL_GetKeyName(e.key.keysym.sym));
        break;
      case SDL_TEXTINPUT:
        Input::injectText(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        // The window's picture was lost or resized: the next frame draws it whole.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
          g.damage.invalidate();
        break;
      default:
        break;
    }
  }
}

void Renderer::waitForInput(double seconds) {
  auto& g = state();
  if (!g.videoInit || seconds <= 0) return;
  SDL_WaitEventTimeout(nullptr, std::max(1, int(seconds * 1000)));
}

bool Renderer::closeRequested() { return state().closeRequested; }

}  // namespace engine
