#pragma once
// The top bar: the balance in digit images on the withdraw button, the
// bubble with the next withdrawal goal (or the one saying a withdrawal is
// possible now, with its hand), and the button that drops down the timed
// red-packet panel with the number of packets ready.
#include <string>

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class TopUi : public engine::Component {
 public:
  engine::ui::Button* TXBtn = nullptr;
  engine::Node* CanTxTips = nullptr;
  engine::Node* TxNumTips = nullptr;  // its child "Text" holds the goal text
  engine::Node* HandMover = nullptr;
  engine::Node* HBNumParent = nullptr;  // digits "0".."3", ".", "4", "5"
  engine::ui::Button* TimeHbBtn = nullptr;
  engine::ui::Text* TimeHbTimes = nullptr;
  engine::Node* TimeHbPanel = nullptr;  // its child "Bg" holds the timed buttons

  void start() override;
  // The bar became visible: the balance is drawn again.
  void onEnable() override;

  void UpdateTxBtnInfo();
  void ShowCantxTips();
  void ShowTxNumTips(float money);
  void ShowTxNumTips2(float money);
  void ShowTxNumTips3(float amout, int need, const std::string& type);
  // The goal bubble back after a pass-level packet closed: shown only while
  // there is a goal to name; the other bubble and the hand hidden.
  void ShowGoalAgain();

  void InitTimeHbTimes();
  void UpdateTimeHbTimes();
  void ShowTimeHbpanel();
  // The timed panel's open or close animation runs.
  bool animating() const { return bool(tweener); }

  // Seconds the timed panel takes to open or close.
  static constexpr float kPanelSeconds = 0.5f;
  // Width the balance digits have on the withdraw button, from the coin to the
  // "提现" tag of its art: longer balances shrink to fit.
  static constexpr float kBalanceRoom = 126;
  // The tab bar under the page, which the timed panel's shade leaves in reach.
  static constexpr float kTabBarHeight = 130;

 private:
  void showGoalText(const std::string& text);
  void fitShade();
  engine::Tween tweener;
  bool hasGoal = false;  // the goal bubble holds a goal (none at start, none past the last tier)
};
