// The configuration table asset "ExcleData/ExcelALLData", converted from the
// authored workbooks in content/tables/ through the game's own ExcelRead, and
// checked so that a broken table fails the build rather than the game.
#include <set>
#include <stdexcept>
#include <string>

#include "Generators.h"
#include "game/core/ExcelData.h"
#include "game/core/ExcelRead.h"

namespace content {
namespace {

// Turns the two workbooks into one JSON asset and rejects tables that break the rules.
// GenerateTables reads both files into an ExcelData, passes the lists to the two checks, and
// writes the asset after both have returned. A check reports the first broken row by throwing an
// error that names the file, which leaves an asset from an earlier run untouched.
void checkTasks(const std::vector<TaskData>& tasks, const std::string& file) {
  if (tasks.size() < 2) throw std::runtime_error(file + ": the task table needs at least two tasks");
  std::set<int> ids;
  for (const TaskData& t : tasks) {
    const std::string where = file + ": task " + std::to_string(t.id);
    if (!ids.insert(t.id).second) throw std::runtime_error(where + " appears twice");
    if (!TaskTypeFromName(t.type)) throw std::runtime_error(where + " has an unknown type " + t.type);
    if (t.taskNum <= 0) throw std::runtime_error(where + " has no target");
    if (t.state != LockStatu::Locked && t.state != LockStatu::unLock) {
      throw std::runtime_error(where + " starts neither locked nor running");
    }
  }
  // The test goes by position and not by id: rows 0 and 1 must be unLock and later rows Locked, so
  // reordering rows in the workbook can fail here.
  for (size_t i = 0; i < tasks.size(); ++i) {
    const bool running = tasks[i].state == LockStatu::unLock;
    if (running != (i < 2)) {
      throw std::runtime_error(file + ": exactly the first two tasks run at install");
    }
  }
}

void checkTiers(const std::vector<LocalAmountList>& tiers, const std::string& file) {
  for (const LocalAmountList& l : tiers) {
    size_t used = 0;
    double yuan = 0;
    try {
      yuan = std::stod(l.amount, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stod stops at the first character it can't use, so 50元 gives 50 with used at 2 and fails on
    // length. An empty amount matches on length, 0 to 0, and is refused because yuan is still 0.
    if (used != l.amount.size() || yuan <= 0) {
      throw std::runtime_error(file + ": tier " + std::to_string(l.id) + " has amount \"" + l.amount +
                               "\"");
    }
  }
}

}  // namespace

void GenerateTables(const ContentContext& ctx) {
  const auto tasksFile = (ctx.source / "tables" / "tasks.xlsx").string();
  const auto tiersFile = (ctx.source / "tables" / "local_tiers.xlsx").string();
  ExcelData data;
  data.taskDatas = ExcelRead::ReadtaskDatas(tasksFile);
  data.LocalAmountLists = ExcelRead::ReadLocalAmount(tiersFile);
  checkTasks(data.taskDatas, tasksFile);
  checkTiers(data.LocalAmountLists, tiersFile);
  writeFileIfChanged(ctx.output(ExcelData::kResourcePath, ".asset.json"), data.ToJson());
}

}  // namespace content
