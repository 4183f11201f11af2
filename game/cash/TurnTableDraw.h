#pragma once
// The lucky wheel's draw and the walk of its light, apart from the panel so
// the odds and the stopping rule can be checked on their own.
//
// The draw depends only on the balance: sectors 1 and 5 pay cash, 3 and 7 a
// withdrawal amount of `reward` yuan (200, 500 or 700 by balance); other
// sectors are never drawn.
#include <optional>
#include <vector>

namespace TurnTableDraw {

struct Candidates {
  std::vector<int> sectors;   // drawn uniformly
  std::optional<int> reward;  // the withdrawal amount for sectors 3 and 7; nothing: keep the last one
};

// x: the balance in whole yuan ((redTicket / 100) / 100).
Candidates ForBalance(int x);
// Where the light starts slowing down for the drawn sector (three sectors before it).
int SlowDownSector(int lottert);
bool IsCashSector(int sector);
bool IsAmountSector(int sector);

}  // namespace TurnTableDraw

// The light's walk over N sectors: fast at first (0.5 s on a sector, 0.1 s
// less each step down to 0.1 s), slowing down by 0.1 s a step from the
// slow-down sector once the light has reached the last sector twice, and
// stopping on the drawn sector. Step times are counted in tenths so the
// sequence 0.5, 0.4, 0.3, 0.2, 0.1 is exact.
class TurnTableLight {
 public:
  TurnTableLight(int sectors, int lottert);

  int sector() const { return i_; }
  float Speedtime() const { return tenths_ / 10.0f; }
  int TurnsNum() const { return turns_; }
  bool DuceSpeed() const { return slowing_; }
  bool stopTurn() const { return stopped_; }

  // The light has stayed Speedtime() on sector(): it moves on; true when it
  // has now stopped on the drawn sector.
  bool Advance();

 private:
  int n_;
  int lottert_;
  int i_ = 0;
  int tenths_ = 5;
  int turns_ = 0;
  bool slowing_ = false;
  bool stopped_ = false;
};
