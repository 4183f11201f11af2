#pragma once
// The overlay of the game page: the shortcut to the first task (verb, target,
// unit, progress and reward in digit images), the daily-withdrawal shortcut
// (today's levels and the next goal), the restart button and the
// special-level marker.
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Button;
}

class GamePanel : public engine::Component {
 public:
  engine::ui::Button* ConditionTaskBtn = nullptr;
  engine::Node* ConditionTaskText = nullptr;     // "Text1", "0".."2", "Text2"
  engine::Node* ConditionTaskNumText = nullptr;  // "0".."2" current, "3".."5" target
  engine::Node* NumParent = nullptr;             // "0".."2" reward
  engine::ui::Button* EveryDayTxBtn = nullptr;
  engine::Node* Task1TextParent = nullptr;  // positions 0..2 today, 4..6 the goal
  engine::Node* EveryDayTxPanel = nullptr;
  engine::SpritePtr s_AllPass, s_AllVideo, s_ConPass, s_Pass, s_Video;
  engine::SpritePtr s_Level, s_vidoe2;
  engine::ui::Button* ReStart = nullptr;
  engine::Node* SpeicalName = nullptr;

  // Width the daily row has on its strip: "150/100关" shrinks to fit.
  static constexpr float kDailyRowRoom = 178;

  void start() override;

  void UpdateConditionTask();
  void UpdateEveryDayText();
};
