/*
 * Counts each vibration request, then passes it as a strength and a duration to one shared rumble
 * device. The first request or hasDevice() call searches for that device, and later ones reuse the
 * result. Counting does not depend on the search, and resetCounts() leaves the device as it is.
 */
#include "engine/media/Haptics.h"

#include <SDL.h>

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace engine::haptics {
namespace {

int vibrations = 0;
std::array<int, 3> impacts{};

struct Device {
  bool probed = false;
  SDL_Haptic* haptic = nullptr;
  SDL_GameController* controller = nullptr;

  void probe() {
    if (probed) return;
    // Set before the search, so a failed start is neither retried nor logged again; a device
    // connected later is not looked for.
    probed = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
      log::info(std::string("haptics: none (") + SDL_GetError() + "); vibration requests are recorded only");
      return;
    }
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
      if (!SDL_IsGameController(i)) continue;
      SDL_GameController* c = SDL_GameControllerOpen(i);
      if (c && SDL_GameControllerHasRumble(c)) controller = c;
      else if (c) SDL_GameControllerClose(c);
    }
    // Runs only when no controller was kept, so at most one of the two pointers is set.
    for (int i = 0; i < SDL_NumHaptics() && !controller && !haptic; ++i) {
      SDL_Haptic* h = SDL_HapticOpen(i);
      if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) haptic = h;
      else if (h) SDL_HapticClose(h);
    }
    if (controller || haptic) {
      log::info("haptics: rumble device found");
    } else {
      log::info("haptics: no rumble device; vibration requests are recorded only");
    }
  }

  void rumble(float strength, Uint32 ms) {
    probe();
    if (controller) {
      // Scales 0..1 to SDL's 16-bit motor range: 0.8 gives 52428.
      const auto level = static_cast<Uint16>(strength * 0xFFFF);
      SDL_GameControllerRumble(controller, level, level, ms);
    } else if (haptic) {
      SDL_HapticRumblePlay(haptic, strength, ms);
    }
  }
};

Device& device() {
  static Device d;
  return d;
}

}  // namespace

void vibrate() {
  ++vibrations;
  device().rumble(0.8f, 400);
}

void impact(Impact strength) {
  // The enum value is the index: Heavy is 2, the last of the three slots.
  ++impacts[static_cast<size_t>(strength)];
  switch (strength) {
    case Impact::Light: device().rumble(0.3f, 20); break;
    case Impact::Medium: device().rumble(0.55f, 35); break;
    case Impact::Heavy: device().rumble(0.9f, 50); break;
  }
}

bool hasDevice() {
  device().probe();
  return device().controller || device().haptic;
}

int vibrateCount() { return vibrations; }
int impactCount(Impact strength) { return impacts[static_cast<size_t>(strength)]; }

void resetCounts() {
  vibrations = 0;
  impacts = {};
}

}  // namespace engine::haptics
