/*
 * Holds the process's one audio output and its state: closed, open or failed. ensureOpen() moves
 * it out of closed, and the clips and sources ask isOpen() before they touch SDL_mixer. close()
 * undoes everything in reverse and returns to closed, from where the output can be opened again.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerChannels.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {
bool open = false;
bool failed = false;
}  // namespace

// SDL reads this hint when its audio system starts, so setting it later does not move an open
// output.
void useDummyDriver() { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }

bool ensureOpen() {
  if (open) return true;
  // A failure is remembered, so a machine without sound gets one warning and not a new attempt for
  // each clip or source. close() clears it.
  if (failed) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failed = true;
    log::warning(std::string("audio: no audio system (") + SDL_GetError() + "); the game runs silent");
    return false;
  }
  // 1024 sample frames at 44100 Hz make a buffer of about 23 ms.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    failed = true;
    log::warning(std::string("audio: cannot open the output (") + Mix_GetError() + "); the game runs silent");
    // Balances the SDL_InitSubSystem() above, which had succeeded.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open = true;
  // Sources may have taken channel numbers while the output was closed. This comes after open is
  // set, because allocateChannels() does nothing until isOpen() answers true.
  detail::allocateChannels();
  const char* driver = SDL_GetCurrentAudioDriver();
  log::info(std::string("audio: output open on driver ") + (driver ? driver : "?"));
  return true;
}

bool isOpen() { return open; }

std::string driverName() {
  const char* d = open ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

OutputFormat outputFormat() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!open || !Mix_QuerySpec(&rate, &format, &channels)) return {};
  return {rate, channels, int(SDL_AUDIO_BITSIZE(format)) / 8};
}

namespace {
bool globallyPaused = false;
}

void setGlobalPause(bool paused) {
  globallyPaused = paused;
  if (!open) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

bool globalPause() { return globallyPaused; }

void close() {
  // A new output starts with nothing paused.
  globallyPaused = false;
  // The order matters: channels stop first, then the cached samples are freed while open is still
  // true, since a clip skips the freeing once it is false, and the device closes last.
  if (open) Mix_HaltChannel(-1);
  Clips::clear();
  if (open) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  open = false;
  failed = false;
}

}  // namespace engine::audio
