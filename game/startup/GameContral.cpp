#include "game/startup/GameContral.h"

#include "game/core/Debug_ger.h"

void GameContral::ShowTips(const std::string& info) { Debug_ger::Log("GameContral.ShowTips " + info + ": not built yet"); }
void GameContral::PassLevel() { Debug_ger::Log("GameContral.PassLevel: not built yet"); }
void GameContral::AddMoney(float money) { Debug_ger::Log("GameContral.AddMoney: not built yet"); }
void GameContral::UpLoadTXTaskNum(const std::string& key, std::function<void()> action) {
  Debug_ger::Log("GameContral.UpLoadTXTaskNum " + key + ": not built yet");
}
