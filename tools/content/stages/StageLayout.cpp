/*
 * Computes a stage's piece count: a stepped climb before stage 60, then a draw seeded by the
 * stage.
 */
#include "tools/content/stages/StageLayout.h"

#include "tools/content/Rng.h"

namespace content::layout {

int pieceCount(int stage) {
  if (stage < 2) return 3;
  // Stage 30 gives 3 + 7 + 2 = 12; the cap of 16 is reached at stage 46.
  if (stage < 60) return std::min(kMaxPieces, 3 + (stage - 2) / 4 + (stage >= 30 ? 2 : 0));
  Rng rng(std::uint64_t(stage) * 31 + 7);
  return rng.between(11, kMaxPieces);
}

}  // namespace content::layout
