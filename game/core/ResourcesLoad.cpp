/*
 * Fills the shared resource fields and UserData's tables at start-up, sprites and the row template
 * first. The bundled table asset is read next, because it supplies both the task fallback and the
 * local amounts. Stored JSON then takes precedence over it for tasks, while the wheel amounts come
 * from the store alone. Text that is missing or does not parse is logged and gives way to an empty
 * or default value, so the sequence always goes on to the name lists.
 */
#include "game/core/ResourcesLoad.h"

#include "engine/res/Resources.h"
#include "game/cash/TurntableAmountList.h"
#include "game/core/DataPrefabs.h"
#include "game/core/Debug_ger.h"
#include "game/core/PrefKeys.h"
#include "game/core/ExcelData.h"
#include "game/core/UserData.h"
#include "game/startup/GameContral.h"
#include "game/tasks/TaskDataJson.h"

// For "id,name\r\n1,Ann,x\r\n2,Bob" the result is "Ann", "Bob". The line feed after each carriage
// return stays at the front of the next line's field 0, which is dropped, so it never reaches an
// entry.
std::vector<std::string> ResourcesLoad::ParseNameList(std::string_view text, std::string_view source) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // At least one line is pushed even for empty text, so the header skip below needs no size check.
  for (;;) {
    size_t cr = text.find('\r', start);
    lines.push_back(text.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start));
    if (cr == std::string_view::npos) break;
    start = cr + 1;
  }
  // A break after the last line leaves a last "line" of at most a line feed.
  if (lines.size() > 1 && lines.back().find_first_not_of('\n') == std::string_view::npos) lines.pop_back();

  std::vector<std::string> entries;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    size_t first = line.find(',');
    if (first == std::string_view::npos) {
      Debug_ger::LogError(std::string(source) + ": line " + std::to_string(i + 1) + " has no name field");
      entries.emplace_back();
      continue;
    }
    size_t second = line.find(',', first + 1);
    entries.emplace_back(line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                 : second - first - 1));
  }
  return entries;
}

namespace {
// A missing list and one holding only its header both come back empty; only the log tells them
// apart.
std::vector<std::string> readList(const std::string& path) {
  auto text = engine::Resources::loadText(path);
  if (!text) {
    Debug_ger::LogError("name list " + path + " is missing: the build lacks its resources");
    return {};
  }
  return ResourcesLoad::ParseNameList(*text, path);
}
}  // namespace

void ResourcesLoad::ReadNameCSV(const std::string& path) { name = readList(path); }

void ResourcesLoad::ReadLevelNameCSV(const std::string& path) {
  LevelName = readList(path);
  for (const std::string& n : LevelName) Debug_ger::Log("LevelName:" + n);
}

std::vector<engine::SpritePtr> ResourcesLoad::LoadSheet(const std::string& path) {
  auto files = engine::Resources::sheetFiles(path);
  if (!files) return {};
  return engine::loadSpriteSheet(files->image, files->meta);
}

namespace {

// Failure gives a default ExcelData instead of an error, so the caller can use its members without
// a test.
ExcelData loadTableAsset() {
  auto text = engine::Resources::loadAssetText(ExcelData::kResourcePath);
  if (!text) {
    Debug_ger::LogError(std::string("table asset ") + ExcelData::kResourcePath + " is missing: the build lacks its resources");
    return {};
  }
  std::string why;
  auto data = ExcelData::FromJson(*text, &why);
  if (!data) {
    Debug_ger::LogError(std::string("table asset ") + ExcelData::kResourcePath + " is damaged: " + why);
    return {};
  }
  return std::move(*data);
}

// Damaged stored JSON is set aside under its backup key (never lost) so the
// game can start with the fallback.
void keepDamaged(const char* key, const char* backupKey, const std::string& text, const std::string& why) {
  Debug_ger::LogError(std::string("stored ") + key + " does not parse (" + why + "); kept under " + backupKey +
                      ", starting from the default");
  DataPrefabs::SetString(backupKey, text);
}

}  // namespace

void ResourcesLoad::LoadResources() {
  TXNum = LoadSheet("Sprite/TXNum");
  SZNun = LoadSheet("Sprite/SZNun");
  SZNun2 = LoadSheet("Sprite/SZNun2");
  TaskPrefab = engine::Resources::loadTemplate("Prefabs/TaskPrefab");

  // Loaded even when stored tasks exist, since the local amounts below have no other source.
  const ExcelData table = loadTableAsset();
  bool fromStore = false;
  if (DataPrefabs::HasKey(PrefKeys::TaskDatas)) {
    Debug_ger::LogError("本地加载");
    const std::string text = DataPrefabs::GetString(PrefKeys::TaskDatas);
    Debug_ger::LogError("本地加载:" + text);
    std::string why;
    if (auto stored = AllTaskDataFromJson(text, &why)) {
      UserData::AllTaskDatas = std::move(*stored);
      fromStore = true;
    } else {
      keepDamaged(PrefKeys::TaskDatas, kTaskDatasBackupKey, text, why);
      // Leaves fromStore false, so the table's tasks are saved below just as on a start without
      // the key.
      UserData::AllTaskDatas = AllTaskData{};
    }
  }
  if (!fromStore) GameContral::This()->SaveTaskDatas(table.taskDatas);

  // Taken from the asset on every load, so a new table takes effect without touching the store.
  UserData::TXConfigsInfos.LocalAmountLists = table.LocalAmountLists;

  if (DataPrefabs::HasKey(PrefKeys::TurntableAmountList)) {
    const std::string text = DataPrefabs::GetString(PrefKeys::TurntableAmountList);
    std::string why;
    if (auto stored = TurntableAmountList::FromJson(text, &why)) {
      UserData::turntableAmountList = std::move(*stored);
    } else {
      keepDamaged(PrefKeys::TurntableAmountList, kTurntableBackupKey, text, why);
      UserData::turntableAmountList = TurntableAmountList{};
      // The text is already under the backup key, so dropping this one spares the next start from
      // parsing it again.
      DataPrefabs::DeleteKey(PrefKeys::TurntableAmountList);
    }
  }

  ReadNameCSV("name/name");
  ReadLevelNameCSV("name/LevelName");
}

// Static fields outlive a run, so a field added to the load must be cleared here too or it carries
// over into the next run.
void ResourcesLoad::ResetRunFields() {
  TXNum.clear();
  SZNun.clear();
  SZNun2.clear();
  TaskPrefab.reset();
  name.clear();
  LevelName.clear();
}
