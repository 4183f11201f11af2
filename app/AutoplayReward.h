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
bool dismissDialog();
// When a dialog's button took the player to another page, the game tab
// brings the board back. Answers whether it was tapped.
bool backToGamePage();

struct RewardTaken {
  bool settled = false;
  std::string how;  // "plain", "multiplied", "forced video"
  int failedVideos = 0;
  int tickets = 0;  // credited while the reward was taken
};

class AutoplayReward {
 public:
  AutoplayReward(std::uint32_t seed, sandbox::DesktopSdk* sdk) : rng_(seed), sdk_(sdk) {}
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
};
