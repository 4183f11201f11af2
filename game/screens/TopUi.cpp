#include "game/screens/TopUi.h"

#include "engine/codec/FloatText.h"
#include "game/core/Debug_ger.h"

void TopUi::UpdateTxBtnInfo() { Debug_ger::Log("TopUi.UpdateTxBtnInfo (stand-in: no top bar yet)"); }

void TopUi::ShowTxNumTips(float money) {
  Debug_ger::Log("TopUi.ShowTxNumTips " + engine::floatText(money) + " (stand-in: no top bar yet)");
}

void TopUi::ShowTxNumTips2(float money) {
  Debug_ger::Log("TopUi.ShowTxNumTips2 " + engine::floatText(money) + " (stand-in: no top bar yet)");
}

void TopUi::ShowTxNumTips3(float amout, int need, const std::string& type) {
  Debug_ger::Log("TopUi.ShowTxNumTips3 " + engine::floatText(amout) + " " + std::to_string(need) + " " + type +
                 " (stand-in: no top bar yet)");
}
