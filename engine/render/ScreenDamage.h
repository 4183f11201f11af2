#pragma once
// What a frame changes on the screen against the frame drawn before it.
//
// Each command of the frame's draw list is summed up (sort key, texture
// stamp, clip, its vertices or its blit) together with the rectangle of output
// pixels it can touch. A pixel looks as before when the commands that touch
// it are the same, in the same order: so what changed is the rectangles of
// the commands that came or went. Commands that merely swap places redraw the
// whole screen.
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

// A rectangle of output pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool intersects(const PixelRect& o) const {
    return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

class ScreenDamage {
 public:
  enum class Kind { None, Some, All };
  struct Result {
    Kind kind = Kind::All;
    std::vector<PixelRect> rects;  // with Some: what to draw again, apart
  };
  // More rectangles than this are drawn as the one around them all; past
  // this share of the screen, the whole screen is drawn.
  static constexpr std::size_t kMostRects = 8;
  static constexpr double kMostShare = 0.6;

  // The frame's commands in draw order, placed in a width x height output;
  // remembers them as what the screen now shows. The commands before `first`
  // are hidden (under an opaque picture over the whole canvas): they change
  // nothing on the screen.
  Result next(const DrawList& list, const std::vector<std::uint32_t>& order, std::size_t first,
              const Letterbox& box, int width, int height, Color clear);
  // The output lost what it showed (a new renderer, a resize, an expose):
  // the next frame is drawn whole.
  void invalidate() { valid_ = false; }
  // The pixels each command of the last frame can touch, in draw order
  // (none for a hidden one).
  const std::vector<PixelRect>& bounds() const { return bounds_; }

 private:
  std::vector<std::uint64_t> sums_;
  std::vector<PixelRect> bounds_;
  bool valid_ = false;
  int width_ = 0, height_ = 0;
  Letterbox box_;
  Color clear_;
};

}  // namespace engine
