#pragma once
// The red-packet reward panel: one cash amount with a plain receive button
// (shown 3 s after each opening) and a multiplied receive after a rewarded
// video. It serves the pass-level packet (paying it settles the level, and
// every fourth plain receive becomes a forced video), the timed packet and
// the task packet, one at a time. Every payment goes through the reward
// dialog, whose button credits the money.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class HbPanel : public engine::Component {
 public:
  engine::ui::Text* HbNum = nullptr;
  engine::ui::Text* LDText = nullptr;
  engine::ui::Text* SpeedText = nullptr;
  engine::ui::Button* MoreReceiveBtn = nullptr;
  engine::ui::Button* ReceiveBtn = nullptr;
  engine::Node* Packet = nullptr;  // the red packet that pops open on each showing

  void start() override;
  void onEnable() override;
  void onDisable() override;

  void ShowPassLevelHb();
  void ShowTimeHb(std::function<void()> action, const std::string& name);
  void ShowTaskHb(std::function<void()> action, int taskNum);
  void MoreRevice();
  void Receive();
  // The withdrawal page shows or hides: over a pass-level packet its tab bar
  // comes up with it, so the page looks and leaves as it does anywhere else.
  void WithdrawalPageShown(bool shown);

  // For the screens and tests: the current packet.
  bool isPassLevel() const { return PassLevel; }
  bool isTimed() const { return timehb; }
  bool isTask() const { return taskhb; }
  float reward() const { return Reward; }
  int bonusPercent() const { return LDPercentage; }
  // A video or a pass upload of this packet is under way: presses wait.
  bool busy() const { return busy_; }

  // Seconds before the plain receive button shows; scheduler key.
  static constexpr float kReceiveDelay = 3.f;
  static constexpr const char* kReceiveKey = "HBReceive";

  // Totals of a pass-level packet with the combo bonus of percent: a plain
  // receive pays base plus bonus; the multiplied receive takes the bonus on
  // the base; the special level's forced video on the multiplied amount.
  static float PlainTotal(float base, int percent);
  static float MultipliedTotal(float base, float multiplied, int percent);
  static float SpecialTotal(float multiplied, int percent);
  // The combo bonus of amount as the combo line shows it: percent of it,
  // rounded to the fen with halves away from zero.
  static float Bonus(float amount, int percent);

 private:
  void showAmount();
  void setBusy(bool busy);
  void passLevelLayering(bool shown);
  void raise(engine::Node* node, int order);
  void firstClickMark();
  void hide();
  void payPassMultiplied();
  void playSpecialVideo();
  void videoFailed();

  bool PassLevel = false;
  bool timehb = false;
  bool taskhb = false;
  float Reward = 0;
  int LDPercentage = 0;
  std::function<void()> ReceiveAction;
  std::string timehbIndex = "0";
  int listNum = 0;
  bool busy_ = false;
  // What the pass-level packet raised above itself, with each one's own sorting to put back.
  std::vector<std::pair<engine::NodeRef, engine::ui::DrawAboveState>> raised_;
  // The tab bar while it stands above the packet with the page.
  std::optional<std::pair<engine::NodeRef, engine::ui::DrawAboveState>> raisedTabs_;
};
