#pragma once
// Game audio around full-screen ads: muted while an ad with a result plays,
// restored to the state it had when the result arrives.
#include <functional>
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

  static void SoundMute();
  static void SoundOpen();

  // The engine's global audio pause (SetAudioPauseHooks puts another in its
  // place).
  static bool AudioPaused();
  static void SetAudioPaused(bool paused);
  static void SetAudioPauseHooks(std::function<bool()> get, std::function<void(bool)> set);
};

}  // namespace Zt::Extend
