#include "engine/render/Camera.h"

#include "engine/core/ReferenceCanvas.h"

namespace engine::Camera {

namespace {
constexpr float kAuthoredHalfHeight = 66.7f;
Vec2 centre_{0, 0};
// The zoom, as the half-height the authored 750 x 1334 canvas would show: the
// width matches on every screen, so the scale does not follow the height.
float authoredHalf_ = kAuthoredHalfHeight;

float canvasHeight() { return float(ReferenceCanvas::height()); }
}  // namespace

Vec2 centre() { return centre_; }
void setCentre(Vec2 c) { centre_ = c; }
// In double, so that the authored canvas answers its half-height exactly.
float halfHeight() { return float(double(authoredHalf_) * ReferenceCanvas::height() / ReferenceCanvas::kAuthoredHeight); }
void setHalfHeight(float u) {
  const float authored = float(double(u) * ReferenceCanvas::kAuthoredHeight / ReferenceCanvas::height());
  authoredHalf_ = authored > 0.01f ? authored : 0.01f;
}
float pixelsPerUnit() { return ReferenceCanvas::kAuthoredHeight * 0.5f / authoredHalf_; }

Vec2 worldToScreen(Vec3 w) {
  float k = pixelsPerUnit();
  return {ReferenceCanvas::kWidth * 0.5f + (w.x - centre_.x) * k, canvasHeight() * 0.5f - (w.y - centre_.y) * k};
}

Vec3 screenToWorld(Vec2 s, float z) {
  float k = pixelsPerUnit();
  return {centre_.x + (s.x - ReferenceCanvas::kWidth * 0.5f) / k, centre_.y + (canvasHeight() * 0.5f - s.y) / k, z};
}

void reset() {
  centre_ = {0, 0};
  authoredHalf_ = kAuthoredHalfHeight;
}

}  // namespace engine::Camera
