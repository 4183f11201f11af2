/*
 * Holds the wheel's rules without any screen or random source: ForBalance names the sectors a
 * balance may draw, and TurnTableLight walks step by step until it rests on the drawn one.
 */
#include "game/cash/TurnTableDraw.h"

namespace TurnTableDraw {

// A balance of 350 draws from 1, 5, 7 and 3 with a reward of 500; 100 to 300 and above 600 draw
// cash only.
Candidates ForBalance(int x) {
  if (x <= 99) return {{1, 5, 7, 3}, 200};
  if (x <= 300) return {{1, 5}, std::nullopt};
  if (x <= 400) return {{1, 5, 7, 3}, 500};
  if (x <= 600) return {{1, 5, 7, 3}, 700};
  return {{1, 5}, std::nullopt};
}

int SlowDownSector(int lottert) { return lottert >= 3 ? lottert - 3 : lottert + 3; }
bool IsCashSector(int sector) { return sector == 1 || sector == 5; }
bool IsAmountSector(int sector) { return sector == 3 || sector == 7; }

}  // namespace TurnTableDraw

TurnTableLight::TurnTableLight(int sectors, int lottert) : n_(sectors < 1 ? 1 : sectors), lottert_(lottert) {}

bool TurnTableLight::Advance() {
  if (stopped_) return true;
  ++i_;
  if (i_ == n_ - 1) ++turns_;
  if (i_ > n_ - 1) i_ = 0;
  if (tenths_ >= 2 && !slowing_) --tenths_;
  if (turns_ >= 2 && i_ == TurnTableDraw::SlowDownSector(lottert_)) slowing_ = true;
  // The step that starts slowing already adds a tenth: with eight sectors and 5 drawn, the light
  // stays 0.2 s on 2, 0.3 s on 3 and 0.4 s on 4, then stops.
  if (slowing_) {
    ++tenths_;
    if (i_ == lottert_) stopped_ = true;
  }
  return stopped_;
}
