#pragma once
// Music and sound effects. The audio issue fills this in; until then playing
// only logs.
#include "game/core/SceneSingleton.h"

class MusicManager : public SceneSingleton<MusicManager> {
 public:
  // The victory sound.
  void playVectorSound();
};
