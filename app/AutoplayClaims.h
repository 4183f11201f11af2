#pragma once
// `--autoplay N --claims`: between levels autoplay also collects what a
// player would: a ready timed red packet from the top bar's drop-down, a
// task whose count reached its target from the task page, and the lucky
// wheel of the daily withdrawal once a tier's levels are played. Each goes
// through the screens' own buttons; its red packet is taken as a level's is.
#include <string>

class AutoplayReward;

struct ClaimTaken {
  std::string what;  // "timed packet", "task", "wheel"; empty: nothing was ready
  bool paid = false;
  int tickets = 0;  // credited while it was taken
};

// Which claims a player goes for.
struct ClaimHabits {
  bool timedPackets = true;
  bool tasks = true;
  bool wheel = true;
};

// Takes one claim that is ready now, if any (first a timed packet, then a
// task, then the wheel), of those the habits name.
ClaimTaken takeOneClaim(AutoplayReward& reward, ClaimHabits habits = {});
