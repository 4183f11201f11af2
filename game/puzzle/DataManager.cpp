/*
 * Holds the level table and keeps the stored level number inside it. Reading the current level can
 * therefore write UserData::LevelNum.
 */
#include "game/puzzle/DataManager.h"

#include <string>

#include "game/core/Debug_ger.h"
#include "game/core/GameRandom.h"
#include "game/core/UserData.h"

DataManager::DataManager() { LoadLevelData(); }

void DataManager::LoadLevelData() { LevelData::InitData(LevelDataDictionary); }

// Calling CurLevelIndex twice is consistent: the first call has already stored a replacement for a
// number out of range, so the second returns the same level.
LevelData DataManager::GetCurLevelData() const {
  auto it = LevelDataDictionary.find(CurLevelIndex());
  if (it != LevelDataDictionary.end()) return it->second;
  // Only an emptied table gets here: build the entry the table would hold.
  int level = CurLevelIndex();
  return LevelData{level, LevelData::StagePrefix + std::to_string(level)};
}

int DataManager::CurLevelIndex() {
  int level = UserData::LevelNum;
  if (level >= 0 && level < LevelData::LevelCount) return level;
  int fixed = level < 0 ? 0 : RandomLevelAfterLast();
  Debug_ger::LogWarning("LevelNum " + std::to_string(level) + " is outside 0..299; continuing at level " +
                        std::to_string(fixed));
  UserData::LevelNum = fixed;
  return fixed;
}

int DataManager::RandomLevelAfterLast() {
  return GameRandom::Range(50, 199);
}

// With 300 levels, 298 leads to 299, while 299 would give 300 and draws a random level instead.
int DataManager::NextLevelAfter(int level) {
  const int next = level + 1;
  return next >= 0 && next < LevelData::LevelCount ? next : RandomLevelAfterLast();
}
