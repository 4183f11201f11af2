#pragma once
// The game screen's root controller: the references to every main panel and
// the screen logic that belongs to no single panel: the start-up steps of the
// game screen, the counters that levels and videos feed (tasks, the daily
// withdrawal, the condition withdrawal and its 10-minute countdown), the
// level-complete cover and the hand-over to the pass-level reward, the
// back-flow notices, the special-level banner cycle, the idle interstitial,
// the back key and developer keys, the first-level hand guide and the
// balance report.
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/SceneSingleton.h"
#include "game/tasks/TaskData.h"

namespace engine::ui {
class Text;
}
class TaskPanel;
class MyInfoPanel;
class TopUi;
class DownBtnUi;
class GamePanel;
class TurnTablePanel;
class HbPanel;
class Game;

class UiManager : public SceneSingleton<UiManager> {
 public:
  static constexpr const char* kConditionTxTask = "UpdateConditionTxTime";
  static constexpr const char* kBannerTask = "ShowSpeicalBanner";
  static constexpr float kIdleSeconds = 5.0f;

  std::vector<int> TimeHbTimes;  // lengths of the timed red packets' countdowns
  TaskPanel* taskPanel = nullptr;
  MyInfoPanel* myInfoPanel = nullptr;
  TopUi* topUi = nullptr;
  DownBtnUi* downBtnUi = nullptr;
  GamePanel* gamePanel = nullptr;
  TurnTablePanel* turnTablePanel = nullptr;
  HbPanel* hbPanel = nullptr;
  engine::Node* BlackImage = nullptr;  // the dark cover of a finished level
  engine::ui::Text* LevelName = nullptr;  // its parent is the name plate
  Game* game = nullptr;
  engine::Node* GuideMSG = nullptr;
  engine::Node* GuideHand = nullptr;
  bool isShowbanner = false;  // the banner cycle runs for the current special level

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

  // ---- counters
  void AddTaskDataTimes(TaskType taskType, int n);
  void AddEveryDayTXTask(int n);
  void AddConditionTxNum(int n);
  // One tick of the condition-withdrawal countdown to the deadline.
  void UpdateConditionTxTime(engine::DateTime ConditionTxTime);
  // The daily rollover, once at start.
  void InitEveryDayTXTask();

  // ---- level flow
  void Victory();
  void onBlackImage();
  void onActionNewLevel();
  void InitGame();
  // The board's completion animation started: the reward flow follows in 1.7 s.
  void PassLevel();
  void showBackFlowVideoPanel();
  void InitBackFlow();
  void ShowFourBanner();
  void ShowSpeicalBanner();

  // ---- guide and screen tests
  void ShowHand(engine::Node* start, engine::Node* end);
  void CloseGuide();
  bool IsOnlyShowTaskPanel();
  bool IsOnlyShowPanel();
  bool IsOnlyShowGamePanel();
  bool IsCanShowBackFlowVideoPanel();

  // Reports the balance to the red-packet server without waiting for it;
  // atEnd: the game screen ends (the process may too): a short wait for the answer.
  void HbNumReport(bool atEnd = false);

  // For tests and tools.
  bool isShowPlaqueNow() const { return isShowPlaque; }
  bool isShow15() const { return isShow_15; }

 private:
  void StartConditionCountdown(engine::DateTime deadline);
  static bool shown(const engine::Component* panel);
  engine::Node* popUpLayer() const;

  bool isShowPlaque = false;
  float curtime = 0;
  bool isCanTestBackFlowVideoPanel = false;
  bool isShow_15 = false;
  int victoryHandler_ = 0, newLevelHandler_ = 0;
  engine::Sequence handMove_;
};
