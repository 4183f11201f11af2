#pragma once
// Which effects the music manager started between two moments: its ring of
// players moves on by one for every effect, so the players passed hold them.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/core/MusicManager.h"

namespace testsupport {

class EffectsPlayed {
 public:
  EffectsPlayed() : from_(MusicManager::This()->now_soundid) {}
  // The clips of the effects started since this was made (at most eight), oldest first.
  std::vector<std::string> clips() const {
    MusicManager* m = MusicManager::This();
    std::vector<std::string> out;
    for (int i = from_; i != m->now_soundid; i = (i + 1) % MusicManager::MAX_SOUNDS)
      out.push_back(m->sounds[std::size_t(i)]->clip() ? m->sounds[std::size_t(i)]->clip()->path() : "");
    return out;
  }

 private:
  int from_;
};

}  // namespace testsupport
