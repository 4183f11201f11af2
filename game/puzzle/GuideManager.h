#pragma once
// Two one-time hints that point a new player at the condition-withdrawal
// area of the withdrawal page: a dimmed overlay, a highlight band moved onto
// the target row, a tip, and either the hand on the level strip's button or
// a copy of the countdown button above the overlay. Each is shown at most
// once per install; its flag is stored as it opens.
#include "engine/core/Node.h"
#include "game/core/SceneSingleton.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

enum class GuideStep {
  MainCityGroup = 0,
  CityChatHb = 1,
  ClickHb = 2,
  ClosHbPanel = 3,
  ClickTxTiShi = 4,
  ClickTx = 5,
  TxFinish = 6,
  GuideFinishTishi = 7,
  Finish = 8,
};

class GuideManager : public SceneSingleton<GuideManager> {
 public:
  engine::Node* Bg = nullptr;  // full-screen dim with a button
  engine::Node* Mask = nullptr;  // the highlight band
  engine::Node* Tips = nullptr;
  engine::ui::Text* TipsText = nullptr;
  engine::ui::Button* TimeTxBtn = nullptr;  // copy of the countdown button

  // After the first successful withdrawal's dialog: the level strip.
  void ShowConditionTxObj();
  // Each time the condition view shows a running chance: the countdown strip.
  void ShowTimeTxObj();

 private:
  void open(const char* text, engine::Node* row);
  void close();
};
