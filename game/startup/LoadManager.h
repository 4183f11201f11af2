#pragma once
// The loading screen, the first scene of the run. It walks the start-up
// steps in a fixed order, each waiting (without a time limit) for a flag
// another part sets: a network connection (the no-network dialog retries),
// the SDK's red-packet switch (re-checked every second at 30 %), the stored
// account (or a fresh login), the network clock, the login, the withdrawal
// configuration; then it loads the game scene and removes itself. Before
// all of them it waits for the player's store to be readable, when it exists
// but cannot be read now (SaveTrouble tries it again and tells the player).
// Progress: 0 start, 30 switch off, 50 account step done, 90 clock obtained.
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/core/SceneSingleton.h"

namespace engine::ui {
class Slider;
class Text;
class Button;
}  // namespace engine::ui

class LoadManager : public SceneSingleton<LoadManager> {
 public:
  static constexpr int kGameScene = 1;
  // Shown this long without a finished login, the login button offers a retry.
  static constexpr float kLoginButtonAfter = 1.5f;
  // The status line while the player's store cannot be read (the tip says why).
  static constexpr const char* kWaitingForStore = "等待读取存档";

  engine::ui::Slider* slider = nullptr;  // 0..100
  engine::ui::Text* ProgressText = nullptr;
  engine::ui::Text* infoText = nullptr;
  engine::ui::Button* LoginBtn = nullptr;
  bool HaveNet = true;
  bool IsShow = false;  // the no-network dialog was shown during this start-up
  bool HBSwitch = true;

  void start() override;

  // Shows pro on the bar and its text; info replaces the status line. At 90
  // and above the final steps start.
  void SetProgress(int pro, std::optional<std::string> info = std::nullopt);
  // The network check; without a network the no-network dialog retries it.
  void IsHaveNet();
  bool GetNetState();
  void EnterGame();

  int progress() const { return progress_; }

 private:
  static engine::Routine WaitForStore(LoadManager* self);
  static engine::Routine StartUp(LoadManager* self);
  static engine::Routine FinalSteps(LoadManager* self);
  static engine::Routine WaitForGameScene(LoadManager* self);
  int progress_ = 0;
};
