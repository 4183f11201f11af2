#pragma once
// The lucky wheel: a ring of sectors lit one after another, fast at first and
// slowing down until the light stops on the sector drawn before it started.
// Sectors 1 and 5 pay cash at once; 3 and 7 a withdrawal amount that joins
// the withdrawal panel for 10 minutes. Opened by the daily withdrawal dialog
// (100 / 200 levels) and by the condition-withdrawal chance (0); one spin per
// opening, then the panel closes.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class TurnTablePanel : public engine::Component {
 public:
  static constexpr const char* kTimeTask = "TurnTableupdateTime";
  static constexpr const char* kText = "点击抽奖随机抽取一次提现金额";

  engine::ui::Button* StartBtn = nullptr;
  std::vector<engine::Node*> TurnTable_SelectBG;  // one highlight per sector, in ring order
  engine::ui::Text* text = nullptr;               // the line under the wheel

  bool isTurning = false;
  float Speedtime = 0.5f;
  int TurnsNum = 0;
  bool DuceSpeed = false;
  bool stopTurn = false;
  int LottertNum = 1;
  int reward = 0;  // yuan of sectors 3 and 7; keeps its value between spins
  int OpenType = 0;

  // Picks one of count candidates (uniform by default; tests choose).
  std::function<int(int count)> pickIndex;

  void awake() override;
  void onDisable() override;

  // _OpenType: 0 the condition chance (time: its deadline text), 100 / 200
  // the daily withdrawals (time "").
  void ShowTurnTablePanel(int _OpenType, const std::string& time);
  // The start button: one spin (ignored while one runs).
  void TurnTableLottery();

  // The draw from the balance: sets LottertNum (and reward for amount sectors).
  void Draw();

 private:
  engine::Routine Spin();
  void showDeadline(engine::DateTime deadline);
  void Pay();
  void PayCash();
  // The daily withdrawal tier that opened the wheel is taken (100 and 200 only).
  void markDailyTierTaken();
  void PayAmount();
  void Hide();
};
