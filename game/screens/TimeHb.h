#pragma once
// One timed red packet of the top bar's drop-down panel. Ready, it opens the
// red-packet panel once; paid, it locks and counts down a length drawn from
// the screen manager's pool, on the network clock, before it is ready again.
// Its state lives in three stored keys named after the button's object, so
// a countdown survives restarts.
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Node.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

class TimeHb : public engine::Component {
 public:
  engine::Node* CKText = nullptr;  // "can be opened", while ready
  engine::ui::Text* timeText = nullptr;
  engine::ui::Slider* TimeSlider = nullptr;

  void awake() override;
  void start() override;
  // Each showing restores the state from the stored keys.
  void onEnable() override;

  void Receive();
  void OpenHb();
  void UpdateTime();
  void CloseHb();

  int setTime() const { return SetTime; }
  const std::string& loopKey() const { return LoopKey; }
  // Lengths below this are taken out of the pool while they run.
  static constexpr int kShortMinutes = 20;

 private:
  engine::ui::Button* button() const;
  void setInteractable(bool on);
  void showCountdown(bool counting);
  void restartTick();
  void tick(bool closeWhenDone);
  std::string key(const char* prefix) const { return prefix + node()->name(); }

  engine::DateTime OpenTime;
  int SetTime = 0;
  std::string LoopKey;
};
