#pragma once
// The level table, and the current level taken from the stored level number.
#include <map>

#include "game/puzzle/LevelData.h"

class DataManager {
 public:
  std::map<int, LevelData> LevelDataDictionary;

  DataManager();
  // The entry of the current UserData.LevelNum (brought into range first).
  LevelData GetCurLevelData() const;
  void LoadLevelData();

  // The stored level number, which the game keeps in 0..299. One found
  // outside (a damaged or foreign store) is replaced, with a log line: below
  // 0 by 0, 300 or more as after the last stage, by a level from 50 to 199.
  static int CurLevelIndex();
  // A uniformly random level from 50 to 199, where play goes on after 299.
  static int RandomLevelAfterLast();
  // The level that follows `level`: the next one, or after the last stage a
  // random one from 50 to 199.
  static int NextLevelAfter(int level);
};
