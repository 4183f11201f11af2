#include "app/PanelCommand.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationChannel.h"
#include "game/cash/TurnTablePanel.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/UiManager.h"

void addPanelCommand() {
  engine::automation::addCommand("panel", [](const nlohmann::json& cmd, nlohmann::json&) {
    const std::string name = cmd.value("name", "");
    const bool hide = cmd.value("hide", false);
    UiManager* ui = UiManager::Registered();
    if (!ui) throw engine::automation::CommandError("no game screen");
    if (name == "myInfo" && ui->myInfoPanel) {
      // As a tap on the tab would: the page shows, the other pages hide and
      // the tab bar marks it; hiding goes back to the game page.
      if (DownBtnUi* bar = ui->downBtnUi) {
        if (hide) bar->ShowGamePanel();
        else bar->ShowMyInfoPanel();
      } else {
        ui->myInfoPanel->node()->setActive(!hide);
      }
    } else if (name == "turnTable" && ui->turnTablePanel) {
      if (hide)
        ui->turnTablePanel->node()->setActive(false);
      else
        ui->turnTablePanel->ShowTurnTablePanel(cmd.value("openType", 0), cmd.value("time", ""));
    } else {
      throw engine::automation::CommandError("no panel named \"" + name + "\"");
    }
  });
}
