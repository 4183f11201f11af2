#pragma once
// The hidden test panel: its button shows or hides a panel of number fields
// and buttons that jump levels and push the task, daily and condition
// counters and the balance. A field whose text is not a whole number is
// ignored with a log line. The panel stands over a dim cover of the page (the
// child "Dim", when the template has one): tapping the cover closes it, and
// the button, drawn after both, stays free to close it too.
#include <optional>
#include <string>

#include "engine/core/Node.h"

class TestPanel : public engine::Component {
 public:
  engine::NodeRef TestBtn;
  engine::NodeRef panel;
  engine::NodeRef JumpLevel;
  engine::NodeRef ConditionTx;
  engine::NodeRef EveryDayTXTask;
  engine::NodeRef AddMoney;
  engine::NodeRef Task_Pass;
  engine::NodeRef Task_AllPass;
  engine::NodeRef Task_Video;
  engine::NodeRef Task_AllVideo;
  engine::NodeRef Task_ConPass;

  // The whole number a field's text holds (spaces around it allowed);
  // nothing for an empty text, and nothing with a log line for any other.
  static std::optional<int> WholeNumber(const std::string& field, const std::string& text);

  // The handlers of the fields, as editing ends with `text`.
  static void OnJumpLevel(const std::string& text);
  static void OnConditionTx(const std::string& text);
  static void OnEveryDayTXTask(const std::string& text);
  static void OnAddMoney(const std::string& text);

  // Shows or hides the panel with its cover.
  void ShowPanel(bool shown);

  void start() override;
};
