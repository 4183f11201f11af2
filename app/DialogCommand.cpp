/*
 * Registers one automation command that picks a call on the pop-up panel by the dialog's name and
 * fills in a default for optional fields the command leaves out.
 */
#include "app/DialogCommand.h"

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationChannel.h"
#include "game/core/UserData.h"
#include "game/screens/PopUpPanel.h"

void addDialogCommand() {
  engine::automation::addCommand("dialog", [](const nlohmann::json& cmd, nlohmann::json&) {
    // A missing name becomes empty, matches no branch and ends in the CommandError below.
    const std::string name = cmd.value("name", "");
    PopUpPanel* p = PopUpPanel::This();
    // "num" is read as text, unlike "amount" below: a JSON number here makes value() throw a type
    // error.
    if (name == "reward") p->ShowReward(cmd.value("num", "0.3"), "获得现金奖励", cmd.value("down", "距离下次提现机会还差2关"), true, nullptr);
    else if (name == "newPlayerCanTx") p->ShowNewPlayerCanTx();
    else if (name == "videoReward") p->ShowVideoReward(cmd.value("type", 2), cmd.value("amount", 1.5f));
    else if (name == "everyDay") p->ShowEveryDayTX2();
    else if (name == "exit") p->ShowExit();
    else if (name == "videoWXTS") p->ShowSpeicalLevelVideoWXTS(cmd.value("seconds", 3.0f));
    else if (name == "newPlayerWXTS") p->ShowNewPalyerWXTS();
    else if (name == "notNet") p->ShowNotNet(nullptr);
    else if (name == "banner") {
      // The banner belongs to the special level: "special" plays as if it were one.
      if (cmd.value("special", false)) UserData::CurGamePassLevelTimes = 3;
      // Without "special" the level count stays as the game has it.
      p->ShowSpeicalBanner();
    }
    else throw engine::automation::CommandError("no dialog named \"" + name + "\"");
  });
}
