#pragma once
// The central game controller. Its own issue fills this in; until then
// PassLevel opens the level red packet, AddMoney credits the balance and
// refreshes the top bar, an upload counts as done, and ShowTips logs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/LedgerKind.h"
#include "game/core/SceneSingleton.h"
#include "game/tasks/TaskData.h"

class GameContral : public SceneSingleton<GameContral> {
 public:
  // Shows info in the tip box for 3 s.
  void ShowTips(const std::string& info);
  // Pays the new-player reward or opens the level red packet.
  void PassLevel();
  // Credits money yuan (negative debits); kind says what it is for.
  void AddMoney(float money, LedgerKind kind = LedgerKind::Unknown);
  // Uploads one unit of progress of requirement type key; action on
  // success, onFailed (when given) on failure.
  void UpLoadTXTaskNum(const std::string& key, std::function<void()> action,
                       std::function<void()> onFailed = nullptr);

  // Stores the task states (UserData.AllTaskDatas) as JSON under "TaskDatas";
  // a given list first becomes the task queue. Without a list the JSON is
  // also logged.
  void SaveTaskDatas(std::optional<std::vector<TaskData>> TaskDatas = std::nullopt);
  void SaveGame() { SaveTaskDatas(); }
};
