/*
 * Keeps one process-wide canvas height, which fitScreen() and reset() write and height(), size()
 * and middleShift() read.
 */
#include "engine/core/ReferenceCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ReferenceCanvas {

namespace {
int height_ = kAuthoredHeight;
}  // namespace

int heightFor(int w, int h) {
  if (w <= 0 || h <= 0) return kAuthoredHeight;
  const long fitted = std::lround(double(kWidth) * h / w);
  // A 1920 x 1080 screen gives 422, raised to 1334; very tall screens stop at 10672.
  return int(std::clamp<long>(fitted, kAuthoredHeight, 8 * kAuthoredHeight));
}

void fitScreen(int w, int h) { height_ = heightFor(w, h); }
void reset() { height_ = kAuthoredHeight; }

int width() { return kWidth; }
int height() { return height_; }
Vec2 size() { return {float(kWidth), float(height_)}; }
float middleShift() { return (height_ - kAuthoredHeight) * 0.5f; }

}  // namespace engine::ReferenceCanvas
