#pragma once
// The game screen's root controller: holds the main panels and the pool of
// timed red-packet lengths. Its own issue fills in the rest; until then the
// other operations only log.
#include <vector>

#include "engine/core/Node.h"
#include "game/core/SceneSingleton.h"
#include "game/screens/PanelRef.h"
#include "game/tasks/TaskData.h"

class TopUi;
class DownBtnUi;
class GamePanel;
class HbPanel;
class MyInfoPanel;
namespace engine::ui {
class Text;
}

class UiManager : public SceneSingleton<UiManager> {
 public:
  // Countdown lengths of the timed red packets, in minutes (TimeHb draws
  // from it and puts short lengths back).
  std::vector<int> TimeHbTimes;
  static constexpr int kTimeHbLengths[] = {3, 5, 10, 20, 30, 60, 90, 120, 150, 180};

  // The main panels (null while a screen does not have them yet).
  engine::NodeRef taskPanel;  // the task page
  PanelRef<MyInfoPanel> myInfoPanel;
  PanelRef<TopUi> topUi;
  PanelRef<DownBtnUi> downBtnUi;
  PanelRef<GamePanel> gamePanel;
  PanelRef<HbPanel> hbPanel;
  engine::NodeRef BlackImage;  // dark cover while a finished level is shown
  // The level name; its parent is the name plate shown and hidden with it.
  engine::ui::Text* LevelName = nullptr;

  // The pool is filled when the manager wakes, before any timed button's
  // first restore takes its running short lengths out of it.
  void awake() override;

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
