/*
 * Draws one task as a list row and carries its claim through. UpdateInfo copies the task, sets
 * texts, bar and button by its state, and turns a running task into a finished one when its
 * counter reaches the target. A press on a finished row goes to Receive, which opens the red
 * packet; its paid callback leads to FinishTask, which takes the task off UserData's queue,
 * destroys the row and has the panel redraw.
 */
#include "game/tasks/Task.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Debug_ger.h"
#include "game/core/MusicManager.h"
#include "game/core/UserData.h"
#include "game/screens/HbPanel.h"
#include "game/screens/UiManager.h"
#include "game/startup/GameContral.h"
#include "game/tasks/TaskCounters.h"
#include "game/tasks/TaskPanel.h"
#include "game/tasks/TaskQueue.h"

namespace {

void setText(engine::ui::Text* text, const std::string& value) {
  if (text) text->setText(value);
}

std::string countText(int count, int target) { return std::to_string(count) + "/" + std::to_string(target); }

// The task red packet of the reward panel; paid runs once its money is credited.
void OpenTaskRedPacket(std::function<void()> paid, int taskNum) {
  UiManager* screens = UiManager::Registered();
  HbPanel* panel = screens ? screens->hbPanel : nullptr;
  // Returning here drops paid uncalled, so neither the counter nor the queue is touched.
  if (!panel) {
    Debug_ger::LogError("Task: no red-packet panel on this screen; the task stays claimable");
    return;
  }
  panel->ShowTaskHb(std::move(paid), taskNum);
}

}  // namespace

TaskPanel* Task::owner() const {
  engine::Node* n = panel.get();
  return n ? n->getComponent<TaskPanel>() : nullptr;
}

void Task::ResetTaskNum(TaskType type) { ResetTaskCount(type); }

void Task::UpdateInfo(TaskData& data) {
  taskData = data;
  node()->setName(std::to_string(data.id));
  setText(Title, data.msg);
  setText(HbNum, std::to_string(data.num) + "元");
  statu = data.state;
  if (Progress) {
    Progress->setWholeNumbers(true);
    Progress->setMaxValue(float(data.taskNum));
  }
  const TaskType type = TaskTypeOf(data);
  auto show = [this, &data](int count) {
    setText(ProgressText, countText(count, data.taskNum));
    if (Progress) Progress->setValue(float(count));
  };
  TaskPanel* p = owner();
  auto* image = button ? button->node()->getComponent<engine::ui::Image>() : nullptr;

  switch (data.state) {
    case LockStatu::Locked: {
      if (image && p) image->sprite = p->LockedSprite;
      if (button) button->setInteractable(false);
      // The all-time kinds count before they run: the row shows how far they are.
      const bool allTime = type == TaskType::AllPass || type == TaskType::AllVideo;
      // With a target of 20 and a counter at 7, a locked AllPass row reads 7/20, while a locked
      // Pass row reads 0/20.
      show(allTime ? TaskCount(type) : 0);
      break;
    }
    case LockStatu::unLock:
      if (image && p) image->sprite = p->UnLockedSprite;
      if (button) button->setInteractable(true);
      curTaskNum = TaskCount(type);
      show(curTaskNum);
      // The not-done tip is the default; reaching the target below swaps it for the claim.
      setButton(false);
      if (curTaskNum >= data.taskNum) {
        // data is the caller's own entry, so the new state reaches the list it came from. taskData
        // was copied before this change and needs it separately.
        data.state = statu = LockStatu::Finish;
        taskData.state = data.state;
        show(data.taskNum);  // a count past the target reads as done, as on every later showing
        finishedLook();
        setButton(true);
      }
      break;
    case LockStatu::Finish:
      show(data.taskNum);
      finishedLook();
      setButton(true);
      break;
  }
}

void Task::finishedLook() {
  TaskPanel* p = owner();
  if (p) p->SetPointActive(true);
  if (!button) return;
  if (auto* image = button->node()->getComponent<engine::ui::Image>(); image && p) image->sprite = p->FinishedSprite;
  button->setInteractable(true);
}

void Task::setButton(bool claim) {
  if (!button) return;
  // A row can be drawn repeatedly, and a running one that finishes passes here twice in one
  // UpdateInfo. Listeners left in place would show the tip and open the packet on the same press.
  button->onClick.removeAllListeners();
  if (claim) {
    button->onClick.addListener([this] { Receive(); });
  } else {
    button->onClick.addListener([] {
      MusicManager::This()->playClickBtnSound();
      GameContral::This()->ShowTips(kNotDoneTip);
    });
  }
}

void Task::Receive() {
  MusicManager::This()->playClickBtnSound();
  // The packet may be paid after this row is gone (the screen went away):
  // the task still leaves the queue then.
  engine::NodeRef row(node());
  // Held by value because taskData dies with the row. If the NodeRef still finds the Task,
  // FinishTask does the work; otherwise this copy supplies the type and id.
  const TaskData data = taskData;
  OpenTaskRedPacket(
      [row, data] {
        if (engine::Node* n = row.get()) {
          if (auto* t = n->getComponent<Task>()) return t->FinishTask();
        }
        ResetTaskNum(TaskTypeOf(data));
        FinishRunningTask(UserData::AllTaskDatas, data.id);
      },
      curTaskNum);
}

void Task::FinishTask() {
  MusicManager::This()->playClickBtnSound();
  ResetTaskNum(TaskTypeOf(taskData));
  if (!FinishRunningTask(UserData::AllTaskDatas, taskData.id).removed) return;  // the row stays
  // Fetched before the row is destroyed, since owner() reads the row's own panel field.
  TaskPanel* p = owner();
  node()->setActive(false);  // out of the list's layout at once
  engine::Node::destroy(node());
  if (p) p->UpdateItem();
}
