#pragma once
// The reward half of autoplay: after a won level it takes the red packet as
// a player would (the plain receive once it shows, or the multiplied receive
// with its video), presses the reward dialog's button, and waits until the
// level is settled. Its choices and the desktop SDK's ad outcomes come from
// one seeded generator, so a seed repeats a run exactly.
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "app/IdleTime.h"

namespace engine {
class Node;
}
namespace sandbox {
class DesktopSdk;
}

// Presses and releases over the middle of a widget, as a finger would.
void tap(engine::Node* n);

// A shown dialog is answered as a player would: a tap on its main button
// (or its close button). Answers whether one was tapped.
// A dialog that offers to give a reward up (the returning player's) is
// given up instead while givingUp is set.
bool dismissDialog();
void setGivingUp(bool givingUp);
// When a dialog's button took the player to another page, the game tab
// brings the board back. Answers whether it was tapped.
bool backToGamePage();

struct RewardTaken {
  bool settled = false;
  std::string how;  // "plain", "multiplied", "forced video"
  int failedVideos = 0;
  int tickets = 0;  // credited while the reward was taken
};

// How a player takes red packets and how the desktop SDK's ads turn out for
// them, in whole percent.
struct RewardHabits {
  int multipliedPercent = 50;  // red packets taken multiplied through a video
  int adNotReadyPercent = 4;   // videos the SDK has not ready
  int adFailedPercent = 8;     // videos that play and fail
  bool backFlow = true;        // the returning player's reward is claimed (else given up)
  bool forcedVideo = true;     // the special level's video is watched (else the reward is left: "video refused")
};

class AutoplayReward {
 public:
  AutoplayReward(std::uint32_t seed, sandbox::DesktopSdk* sdk, RewardHabits habits = {})
      : rng_(seed), sdk_(sdk), habits_(habits) {}
  const RewardHabits& habits() const { return habits_; }
  // Plays frames until the level after `level` is built (or a minute of
  // game time went by); with shotPrefix, shoots the open panel and the flight.
  RewardTaken take(int level, const std::string& shotPrefix = {});
  // The same for any red packet (timed, task): until paid() holds.
  RewardTaken takeUntil(const std::function<bool()>& paid, const std::string& shotPrefix = {});
  // Plays frames while a full-screen ad (an interstitial) is up, for at
  // most `within` seconds of game time waiting for one to come.
  void waitForAds(double within = 0);

 private:
  void chooseAdOutcome();
  bool adOnScreen() const;
  std::mt19937 rng_;
  sandbox::DesktopSdk* sdk_;
  RewardHabits habits_;
};
