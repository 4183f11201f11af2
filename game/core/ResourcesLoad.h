#pragma once
// The start-up load of resources and configuration tables: the digit sprite
// sheets, the task-row template, the built-in task table and local tiers of
// the table asset, the stored task states and lucky-wheel amounts, and the
// two name lists.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/res/Template.h"

class ResourcesLoad {
 public:
  // Where damaged stored JSON is kept before the fallback replaces it.
  static constexpr const char* kTaskDatasBackupKey = "TaskDatas.damaged";
  static constexpr const char* kTurntableBackupKey = "TurntableAmountList.damaged";

  static inline std::vector<engine::SpritePtr> TXNum;   // "Sprite/TXNum", top bar digits
  static inline std::vector<engine::SpritePtr> SZNun;   // "Sprite/SZNun", game panel digits
  static inline std::vector<engine::SpritePtr> SZNun2;  // "Sprite/SZNun2"
  static inline engine::TemplatePtr TaskPrefab;         // "Prefabs/TaskPrefab", one task row
  static inline std::vector<std::string> name;          // "name/name", banner names
  static inline std::vector<std::string> LevelName;     // "name/LevelName", level titles

  // Everything loaded forgotten (GameRun, at the start and end of a run).
  static void ResetRunFields();

  // Called once by the loading sequence.
  static void LoadResources();

  static void ReadNameCSV(const std::string& path);
  static void ReadLevelNameCSV(const std::string& path);

  // A name list's entries: lines split on carriage return, the header line
  // skipped, field 1 of each comma-separated line. A line without a field 1
  // gives an empty entry (logged) so later entries keep their index; a final
  // line break adds no entry.
  static std::vector<std::string> ParseNameList(std::string_view text, std::string_view source);

  // The sprites of a sheet in the sheet's order; empty when it is missing.
  static std::vector<engine::SpritePtr> LoadSheet(const std::string& path);
};
