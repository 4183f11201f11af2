#pragma once
// One row of the task list: title, reward, progress bar and count, and the
// button that says how far the task is: locked, running (a press tells the
// player it is not done), or claimable (a press opens the task red packet;
// once it is paid the task leaves the queue and the next ones start).
#include "engine/core/Node.h"
#include "game/tasks/TaskData.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui
class TaskPanel;

class Task : public engine::Component {
 public:
  engine::ui::Text* Title = nullptr;
  engine::ui::Text* HbNum = nullptr;
  engine::ui::Slider* Progress = nullptr;
  engine::ui::Text* ProgressText = nullptr;
  engine::ui::Button* button = nullptr;
  LockStatu statu = LockStatu::Locked;
  TaskData taskData;   // the task it shows
  int curTaskNum = 0;  // the count last shown
  // The panel whose sprites the button takes and which is refreshed after a
  // claim (set by the panel that makes the row).
  engine::NodeRef panel;

  // Shows the task; a running task whose count reached its target becomes
  // claimable (data.state := Finish).
  void UpdateInfo(TaskData& data);
  // The claim button: opens the task red packet; FinishTask runs once paid.
  void Receive();
  // The packet was paid: the task leaves the queue, the next ones start, the
  // row goes and the panel is drawn again.
  void FinishTask();
  static void ResetTaskNum(TaskType type);

  static constexpr const char* kNotDoneTip = "未完成任务";

 private:
  void finishedLook();
  void setButton(bool claim);
  TaskPanel* owner() const;
};
