#pragma once
// The task page: the queue of play tasks as rows (two run at a time, the
// rest are locked), the red dots of the bottom bar while a task can be
// claimed, and the strip that shows how many levels remain to the next
// condition-withdrawal chance.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui
class Task;

class TaskPanel : public engine::Component {
 public:
  engine::Node* taskParent = nullptr;  // holds the rows, laid out as a list
  engine::SpritePtr LockedSprite, UnLockedSprite, FinishedSprite;  // the row button by state
  engine::ui::Text* Title = nullptr;        // the condition strip's sentence
  engine::ui::Slider* progress = nullptr;   // its bar, 0..20 levels
  engine::ui::Button* progressBtn = nullptr;
  engine::Node* Hand = nullptr;  // the idle hint hand of the task page (screen manager)

  // A tall screen's top bar sits lower: the page's header grows under it and
  // what lies below moves down with it.
  void start() override;
  void onEnable() override;

  // Draws every row again (and the game page's task shortcut and the dots).
  void UpdateItem();
  // The condition-withdrawal strip.
  void UpdateConditionTx();
  // Shows or hides the bottom bar's red dots (they tell of a claimable task).
  void SetPointActive(bool isActive);

  // For the screens and tests.
  Task* rowOf(int id) const;
  bool pointActive() const { return pointActive_; }

  static constexpr int kConditionBarMax = 20;
  static constexpr const char* kConditionTitle = "距离下次提现机会，还差<color=#FB7534>{0}</color>关";
  static constexpr const char* kConditionTip = "还差{0}关即可提现";

 private:
  void build();
  void layOut();
  void onProgressBtn();
  void redrawShortcut();

  bool built_ = false;
  bool pointActive_ = false;
};
