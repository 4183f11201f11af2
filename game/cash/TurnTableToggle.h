#pragma once
// One won wheel amount shown as a tier toggle of the withdrawal panel, with
// its 10-minute countdown (its own task key, "turntableToggleTime" + the
// toggle's name). When the countdown ends the toggle leaves the panel; the
// entry itself stays in the run's list until the panel next builds its wheel
// section.
#include <string>

#include "engine/core/Node.h"
#include "game/cash/TurntableAmountList.h"

namespace engine::ui {
class Text;
}

class TurnTableToggle : public engine::Component {
 public:
  static constexpr const char* kTaskKey = "turntableToggleTime";

  engine::Node* NotSelete = nullptr;  // overlay while not selectable
  engine::ui::Text* label = nullptr;
  engine::ui::Text* Time = nullptr;  // countdown text
  TurntableAmount turntableAmount;

  // Shows amount (or hides the toggle when the balance already covers it)
  // and starts its countdown.
  void setInfo(const TurntableAmount& amount);
  // The same checks and texts again; refreshes the wheel requirement row
  // when switched on; restarts the countdown.
  void UpdateInfo();

  std::string TaskKey() const;
  // The amount in whole yuan (0, with a warning, when it is not a number).
  int AmountYuan() const;

 private:
  // Hides the toggle when the balance reaches the amount; otherwise fills it. Answers whether it shows.
  bool fill();
  void startCountdown();
  void tick();
};
