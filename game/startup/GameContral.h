#pragma once
// The central game controller. Its own issue fills this in; until then every
// operation only logs.
#include <functional>
#include <string>

#include "game/core/SceneSingleton.h"

class GameContral : public SceneSingleton<GameContral> {
 public:
  // Shows info in the tip box for 3 s.
  void ShowTips(const std::string& info);
  // Pays the new-player reward or opens the level red packet.
  void PassLevel();
  // Credits money yuan (negative debits).
  void AddMoney(float money);
  // Uploads one unit of progress of requirement type key; action on success.
  void UpLoadTXTaskNum(const std::string& key, std::function<void()> action);
};
