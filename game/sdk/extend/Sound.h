#pragma once
// Game audio around full-screen ads: muted while an ad with a result plays,
// restored when it is over.
//
// Each mute is held by the ad position that asked for it, and a position
// holds at most one: a second ad opened before the first one's result (a
// double tap) adds nothing. The state saved is the one from before the first
// mute; the audio gets it back once no position holds a mute any more, that
// is once every ad's outcome is known or the ad was closed.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace Zt::Extend {

class Sound {
 public:
  static constexpr bool USE_AUDIO_LISTENER = true;
  static inline bool audioListennerPause = false;
  // Created empty; kept for the audio sources a screen may register.
  static inline std::vector<engine::Node*> audioSources;

  // holder: the ad position the mute is for.
  static void SoundMute(const std::string& holder = {});
  // Releases holder's mute; the last release restores the saved state.
  // Releasing a holder without a mute changes nothing.
  static void SoundOpen(const std::string& holder = {});
  // Whether some ad holds the audio muted.
  static bool IsMutedForAd();

  // The engine's global audio pause (SetAudioPauseHooks puts another in its
  // place for this run).
  static bool AudioPaused();
  static void SetAudioPaused(bool paused);
  static void SetAudioPauseHooks(std::function<bool()> get, std::function<void(bool)> set);

  // The public fields back to their start values (GameRun).
  static void ResetRunFields();
};

}  // namespace Zt::Extend
