#pragma once
// A box of canvas pixels grown point by point: the bounds of what a node or a
// draw command covers on the screen (the tools' rectangles, the layout check).
#include <algorithm>

#include "engine/core/Math.h"

namespace engine::ui {

struct ScreenBox {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;

  void add(Vec2 p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  void add(const ScreenBox& b) {
    if (b.empty()) return;
    add(Vec2{b.x0, b.y0});
    add(Vec2{b.x1, b.y1});
  }
  // Holds a point at least (a single point has no area but a place).
  bool any() const { return x1 >= x0 && y1 >= y0; }
  // Has no area.
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  ScreenBox intersect(const ScreenBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool within(const ScreenBox& o, float tolerance) const {
    return x0 >= o.x0 - tolerance && y0 >= o.y0 - tolerance && x1 <= o.x1 + tolerance && y1 <= o.y1 + tolerance;
  }
};

}  // namespace engine::ui
