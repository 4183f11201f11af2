#pragma once
// The condition-withdrawal view inside the withdrawal page: a level strip
// (how many levels are still missing for the next chance) and, while a
// 10-minute chance is open, a countdown strip whose button takes it (one
// spin of the lucky wheel). The countdown itself is the screen manager's
// task "UpdateConditionTxTime"; this view only shows its ticks and makes sure
// exactly one such task runs.
#include <string>

#include "engine/core/Node.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

class ConditionTxPanel : public engine::Component {
 public:
  engine::Node* ConditionTxObj = nullptr;  // the level strip
  engine::ui::Text* Title = nullptr;
  engine::ui::Slider* progress = nullptr;
  engine::ui::Button* TXBtn = nullptr;  // has the child "Hander"
  engine::Node* TimeTxObj = nullptr;    // the countdown strip
  engine::ui::Text* time_Title = nullptr;
  engine::ui::Slider* time_progress = nullptr;
  engine::ui::Button* time_TXBtn = nullptr;

  void awake() override;
  // Each time the view becomes visible.
  void onEnable() override;

  // One tick of the countdown: the remaining time (mm:ss) and the progress (0..9).
  void updateTxTime(const std::string& t, int pro);
  // Hides the countdown strip.
  void CloseTimeTX();
  // The level strip's button: how many levels are missing.
  void TX();
  // The countdown strip's button: takes the chance (the wheel opens in its condition mode).
  void time_TX();

 private:
  int missing() const;
};
