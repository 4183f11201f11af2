#include "game/startup/GameContral.h"

#include <string>

#include "game/core/Debug_ger.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/puzzle/LevelManager.h"
#include "game/screens/HbPanel.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"

void GameContral::ShowTips(const std::string& info) { Debug_ger::Log("GameContral.ShowTips " + info + ": not built yet"); }

void GameContral::PassLevel() {
  if (HbPanel* panel = UiManager::This()->hbPanel.get()) {
    panel->ShowPassLevelHb();
    return;
  }
  Debug_ger::LogWarning("GameContral.PassLevel: no red-packet panel; settling the level");
  LevelManager::Instance()->Settlement(false);
}

void GameContral::AddMoney(float money, LedgerKind kind) {
  Debug_ger::Log("UserData.userInfo.redTicket:" + std::to_string(int(UserData::redTicket)));
  UserData::redTicket = UserData::redTicket + Utils::YuanToHB(money);
  if (TopUi* top = UiManager::This()->topUi.get()) top->UpdateTxBtnInfo();
}

void GameContral::UpLoadTXTaskNum(const std::string& key, std::function<void()> action,
                                  std::function<void()> onFailed) {
  Debug_ger::Log("GameContral.UpLoadTXTaskNum " + key + ": stands in for the cash service, counted as done");
  if (action) action();
}
