/*
 * Turns tween progress into eased progress by one formula per curve, after pinning input at or
 * beyond either end to exactly 0 or 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float evaluateEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InQuad: return t * t;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutSine: return 0.5f * (1 - std::cos(float(std::numbers::pi) * t));
    case Ease::OutBack: {
      // Overshoots before settling: t = 0.6 gives about 1.10, so callers must accept results above
      // 1.
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

}  // namespace engine
