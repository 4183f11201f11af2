#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 -> 0, 1 -> 1).
namespace engine {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutCubic, InOutSine, OutBack };

// The default easing of every tween.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluateEase(Ease ease, float t);

}  // namespace engine
