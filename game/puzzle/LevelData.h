#pragma once
// One of the 300 levels: its 0-based index and the resource path of its stage.
#include <map>
#include <string>

struct LevelData {
  static constexpr int LevelCount = 300;
  static constexpr const char* StagePrefix = "Prefabs/Blocks/stage_";

  int id = 0;
  std::string stage;

  // Fills dic with the 300 entries 0..299.
  static void InitData(std::map<int, LevelData>& dic);
};
