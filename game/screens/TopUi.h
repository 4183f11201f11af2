#pragma once
// The top bar with the balance and the next withdrawal goal. Stand-in until
// the bar is built: each update only logs.
#include <string>

#include "engine/core/Node.h"

class TopUi : public engine::Component {
 public:
  // Shows the balance on the withdraw button.
  void UpdateTxBtnInfo();
  // The goal bubble: money still to earn for a tier of `money` yuan.
  void ShowTxNumTips(float money);
  // The goal bubble: the tier of `money` yuan can be withdrawn.
  void ShowTxNumTips2(float money);
  // The goal bubble: `need` more of requirement `type` for `amout` yuan.
  void ShowTxNumTips3(float amout, int need, const std::string& type);
};
