#pragma once
// The game screen's root controller. Its own issue fills this in; until then
// every operation only logs.
#include "engine/core/Node.h"
#include "game/core/SceneSingleton.h"
#include "game/tasks/TaskData.h"

class HbPanel;
class MyInfoPanel;
class TopUi;
namespace engine::ui {
class Text;
}

class UiManager : public SceneSingleton<UiManager> {
 public:
  // The main panels (null while a screen does not have them yet).
  MyInfoPanel* myInfoPanel = nullptr;
  TopUi* topUi = nullptr;
  HbPanel* hbPanel = nullptr;
  // The level name; its parent is the name plate shown and hidden with it.
  engine::ui::Text* LevelName = nullptr;

  void ShowFourBanner();
  void AddTaskDataTimes(TaskType taskType, int n);
  void AddEveryDayTXTask(int n);
  void AddConditionTxNum(int n);
  void showBackFlowVideoPanel();
  // Hand guide from the object start to the object end.
  void ShowHand(engine::Node* start, engine::Node* end);
  // The board's completion animation started.
  void PassLevel();
  // Hides the guide hand (called on every placement test, so it stays quiet).
  void CloseGuide();
  // True when nothing covers the game panel (no other panel is shown yet).
  bool IsOnlyShowGamePanel();
};
