#include "game/screens/MyInfoPanel.h"
#include "game/screens/UiManager.h"

#include <string>

#include "game/core/Debug_ger.h"
#include "game/core/Timer.h"
#include "game/screens/HbPanel.h"
#include "game/startup/GameContral.h"

namespace {
// From the start of the board's completion animation to the reward.
constexpr float kPassLevelDelay = 1.7f;
}  // namespace

void UiManager::awake() {
  SceneSingleton<UiManager>::awake();
  TimeHbTimes.assign(std::begin(kTimeHbLengths), std::end(kTimeHbLengths));
}

void UiManager::ShowFourBanner() { Debug_ger::Log("UiManager.ShowFourBanner: not built yet"); }

void UiManager::AddTaskDataTimes(TaskType taskType, int n) {
  Debug_ger::Log(std::string("UiManager.AddTaskDataTimes ") + TaskTypeName(taskType) + " " + std::to_string(n) +
                 ": not built yet");
}

void UiManager::AddEveryDayTXTask(int n) {
  Debug_ger::Log("UiManager.AddEveryDayTXTask " + std::to_string(n) + ": not built yet");
}

void UiManager::AddConditionTxNum(int n) {
  Debug_ger::Log("UiManager.AddConditionTxNum " + std::to_string(n) + ": not built yet");
}

void UiManager::showBackFlowVideoPanel() { Debug_ger::Log("UiManager.showBackFlowVideoPanel: not built yet"); }

void UiManager::ShowHand(engine::Node* start, engine::Node* end) {
  Debug_ger::Log("UiManager.ShowHand: not built yet");
}

void UiManager::PassLevel() {
  Timer::Schedule(this, kPassLevelDelay, [] { GameContral::This()->PassLevel(); });
}

void UiManager::CloseGuide() {}

bool UiManager::IsOnlyShowGamePanel() {
  // Until the screen manager is built, the panels of this screen are what
  // can cover the game page.
  auto covers = [](const engine::Node* n) { return n && n->activeInHierarchy(); };
  if (covers(taskPanel.get()) || (myInfoPanel && covers(myInfoPanel->node()))) return false;
  return !(hbPanel && covers(hbPanel->node()));
}
