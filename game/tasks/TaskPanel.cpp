/*
 * Builds the task page's rows from the saved queue on the first refresh and redraws them in place
 * after that. Each later refresh walks the live rows, finds a row's task by the id in its node
 * name and hands it over to be drawn. The red dots are cleared before the rows are updated, so
 * that order must stay. The withdrawal strip is separate and reads its counters straight from
 * UserData.
 */
#include "game/tasks/TaskPanel.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/Debug_ger.h"
#include "game/core/FillIn.h"
#include "game/core/MusicManager.h"
#include "game/core/ResourcesLoad.h"
#include "game/core/UserData.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/GamePanel.h"
#include "game/screens/UiManager.h"
#include "game/startup/GameContral.h"
#include "game/tasks/Task.h"
#include "game/tasks/TaskQueue.h"

namespace {

constexpr const char* kTaskPrefabPath = "Prefabs/TaskPrefab";
// The header's art for a tall screen: the band taller above the title.
constexpr const char* kTallHeader = "Sprite/Task/HeaderTall";

// The id a row is named with, or nothing.
std::optional<int> rowId(const engine::Node& row) {
  // The whole name has to be a number: "7" gives 7, while "7b" or an empty name gives nothing, so
  // other nodes under the holder are never taken for a task.
  const std::string& name = row.name();
  int id = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
  if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return id;
}

// The rows that still show a task (a claimed row is on its way out).
std::vector<Task*> liveRows(engine::Node* parent) {
  std::vector<Task*> rows;
  if (!parent) return rows;
  for (const auto& child : parent->children()) {
    if (child->destroyed() || !child->activeSelf()) continue;
    if (auto* row = child->getComponent<Task>()) rows.push_back(row);
  }
  return rows;
}

// With a maximum of 20 and 13 levels counted, 7 are left.
int conditionLeft() { return UserData::ConditionTxMaxNum - UserData::ConditionTxNum; }

}  // namespace

void TaskPanel::start() {
  GameContral* contral = GameContral::This();
  // An ordinary screen keeps the prefab's layout as it is.
  if (!contral || !contral->isFitScreen) return;
  const float shift = GameContral::kFitScreenShift;
  if (engine::Node* header = node()->find("Header")) {
    if (auto* image = header->getComponent<engine::ui::Image>()) image->sprite = engine::Resources::loadSprite(kTallHeader);
    if (auto* r = engine::ui::UiRect::of(header)) r->setHeight(r->size().y + shift);  // it hangs from its top
  }
  if (engine::Node* strip = node()->find("ConditionTx")) contral->FitScreen(strip);
  if (auto* list = engine::ui::UiRect::of(node()->find("List"))) {
    // Its top comes down, its bottom stays above the tab bar.
    list->setSizeDelta(list->sizeDelta() - engine::Vec2{0, shift});
    // With the pivot at mid-height, a list made 100 shorter loses 50 at each end; moving it down
    // by 50 restores the bottom and leaves the top 100 lower.
    list->setAnchoredPosition(list->anchoredPosition() - engine::Vec2{0, shift / 2});
  }
}

void TaskPanel::onEnable() {
  UpdateItem();
  UpdateConditionTx();
}

void TaskPanel::build() {
  // Set before anything can fail, so a missing template or holder is reported once and not at each
  // refresh.
  built_ = true;
  AllTaskData& all = UserData::AllTaskDatas;
  // Settles the running pair before any row is drawn; it changes nothing when tasks already run.
  StartRunningPair(all);
  // Must come before the row updates, or it would wipe a dot switched on during them.
  SetPointActive(false);
  engine::TemplatePtr prefab = ResourcesLoad::TaskPrefab ? ResourcesLoad::TaskPrefab
                                                         : engine::Resources::loadTemplate(kTaskPrefabPath);
  if (!prefab || !taskParent) {
    Debug_ger::LogError(std::string("TaskPanel: no ") + (prefab ? "row holder (taskParent)" : "row template") +
                        "; the task list stays empty");
  } else {
    for (TaskData& data : all.taskDatas) {
      engine::Node* rowNode = prefab->instantiate(taskParent);
      auto* row = rowNode ? rowNode->getComponent<Task>() : nullptr;
      if (!row) {
        Debug_ger::LogError(std::string("TaskPanel: ") + kTaskPrefabPath + " has no Task component");
        if (rowNode) engine::Node::destroy(rowNode);
        // Each further row would come from the same template and fail the same way.
        break;
      }
      row->panel = node();
      row->UpdateInfo(data);
    }
  }
  layOut();
  if (progressBtn) {
    // Leaves a single listener on the button, so one click shows one tip.
    progressBtn->onClick.removeAllListeners();
    progressBtn->onClick.addListener([this] { onProgressBtn(); });
  }
}

void TaskPanel::UpdateItem() {
  // The screen manager refreshes the list on every counter change, also
  // before the page was first opened: the rows exist from then on, so the
  // red dots tell of a claimable task from the first moment.
  if (!built_) build();
  redrawShortcut();
  SetPointActive(false);
  for (Task* row : liveRows(taskParent)) {
    auto id = rowId(*row->node());
    // Matched by id and not by position, because finished tasks leave the queue and shift those
    // behind them. A row whose task is gone is left as it was.
    TaskData* data = id ? FindTask(UserData::AllTaskDatas, *id) : nullptr;
    if (data) row->UpdateInfo(*data);
  }
  layOut();
}

void TaskPanel::layOut() {
  if (taskParent) engine::ui::rebuildLayoutImmediate(taskParent);
}

Task* TaskPanel::rowOf(int id) const {
  for (Task* row : liveRows(taskParent)) {
    // A row without a numeric name holds an empty optional, which equals no id.
    if (rowId(*row->node()) == id) return row;
  }
  return nullptr;
}

void TaskPanel::UpdateConditionTx() {
  if (Title) Title->setText(FillIn(kConditionTitle, {std::to_string(conditionLeft())}));
  if (progress) {
    progress->setWholeNumbers(true);
    // The bar ends at its own constant while the sentence counts down from
    // UserData::ConditionTxMaxNum; the two agree only while both values match.
    progress->setMaxValue(float(kConditionBarMax));
    progress->setValue(float(UserData::ConditionTxNum));
  }
}

void TaskPanel::onProgressBtn() {
  MusicManager::This()->playClickBtnSound();
  GameContral::This()->ShowTips(FillIn(kConditionTip, {std::to_string(conditionLeft())}));
}

void TaskPanel::SetPointActive(bool isActive) {
  // Remembered even when no bar is registered yet, so pointActive() still answers correctly.
  pointActive_ = isActive;
  UiManager* screens = UiManager::Registered();
  if (DownBtnUi* bar = screens ? screens->downBtnUi : nullptr) bar->SetPointActive(isActive);
}

void TaskPanel::redrawShortcut() {
  UiManager* screens = UiManager::Registered();
  if (GamePanel* page = screens ? screens->gamePanel : nullptr) page->UpdateConditionTask();
}
