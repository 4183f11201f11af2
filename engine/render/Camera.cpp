#include "engine/render/Camera.h"

namespace engine::Camera {

namespace {
Vec2 centre_{0, 0};
float half_ = 66.7f;
}  // namespace

Vec2 centre() { return centre_; }
void setCentre(Vec2 c) { centre_ = c; }
float halfHeight() { return half_; }
void setHalfHeight(float u) { half_ = u > 0.01f ? u : 0.01f; }
float pixelsPerUnit() { return kCanvasHeight * 0.5f / half_; }

Vec2 worldToScreen(Vec3 w) {
  float k = pixelsPerUnit();
  return {kCanvasWidth * 0.5f + (w.x - centre_.x) * k, kCanvasHeight * 0.5f - (w.y - centre_.y) * k};
}

Vec3 screenToWorld(Vec2 s, float z) {
  float k = pixelsPerUnit();
  return {centre_.x + (s.x - kCanvasWidth * 0.5f) / k, centre_.y + (kCanvasHeight * 0.5f - s.y) / k, z};
}

void reset() {
  centre_ = {0, 0};
  half_ = 66.7f;
}

}  // namespace engine::Camera
