/*
 * Rebuilds the level table; index 7 gets the path Prefabs/Blocks/stage_7.
 */
#include "game/puzzle/LevelData.h"

void LevelData::InitData(std::map<int, LevelData>& dic) {
  dic.clear();
  for (int i = 0; i < LevelCount; ++i) dic[i] = LevelData{i, StagePrefix + std::to_string(i)};
}
