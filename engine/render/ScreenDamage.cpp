/*
 * Works out which output pixels must be redrawn by comparing this frame's commands with the last
 * frame's. next gives each visible command a hash (sumOf) and a pixel rectangle (boundsOf), then
 * matches hashes between the two frames. The rectangles of unmatched commands on either side are
 * joined by merged; a changed output, reordered commands or too large an area ask for the whole
 * screen. The stored frame is replaced on every call whatever the answer, so a caller has to draw
 * what each result asks for before the next call.
 */
#include "engine/render/ScreenDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

// A running 64-bit hash that depends on the order of its inputs. Floats go in by their bits, so 0
// and -0 differ, which costs at most a needless redraw.
struct Sum {
  std::uint64_t h = 0xcbf29ce484222325ull;
  void add(std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0x100000001b3ull;
  }
  void add(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    add(std::uint64_t(bits));
  }
  void add(Vec2 v) {
    add(v.x);
    add(v.y);
  }
  void add(const Color& c) {
    add(c.r);
    add(c.g);
    add(c.b);
    add(c.a);
  }
};

std::uint64_t sumOf(const DrawList& list, const DrawList::Command& c) {
  Sum s;
  s.add(std::uint64_t(c.key.layer));
  s.add(std::uint64_t(c.key.order));
  s.add(c.key.depth);
  s.add(c.texture ? c.texture->stamp() : 0);
  s.add(std::uint64_t(c.clip.has_value()));
  if (c.clip) {
    s.add(c.clip->x);
    s.add(c.clip->y);
    s.add(c.clip->w);
    s.add(c.clip->h);
  }
  s.add(std::uint64_t(c.upright));
  if (c.upright) {
    // Drawn as a blit of its box: the box, its texture corners and colour say it all.
    s.add(c.box.x);
    s.add(c.box.y);
    s.add(c.box.w);
    s.add(c.box.h);
    s.add(c.uvMin);
    s.add(c.uvMax);
    s.add(c.color);
    return s.h;
  }
  const auto& verts = list.vertices();
  const auto& idx = list.indices();
  for (std::uint32_t k = 0; k < c.indexCount; ++k) {
    // Hashes the vertices the indices lead to, not the index values, so a command that only moved
    // within the shared buffers keeps its sum.
    const Vertex& v = verts[idx[c.firstIndex + k]];
    s.add(v.position);
    s.add(v.color);
    s.add(v.uv);
  }
  return s.h;
}

// The output pixels a command can touch: its shape's bounds, a pixel wider
// on each side for filtering and rounding, inside its clip and the output.
PixelRect boundsOf(const DrawList& list, const DrawList::Command& c, const Letterbox& box, int width, int height) {
  float x0, y0, x1, y1;
  if (c.upright) {
    x0 = c.box.x;
    y0 = c.box.y;
    x1 = c.box.x + c.box.w;
    y1 = c.box.y + c.box.h;
  } else {
    // The limits start inverted: a command without indices leaves them so and ends as an empty
    // rectangle.
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    for (std::uint32_t k = 0; k < c.indexCount; ++k) {
      Vec2 p = verts[idx[c.firstIndex + k]].position;
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  if (c.clip) {
    x0 = std::max(x0, c.clip->x);
    y0 = std::max(y0, c.clip->y);
    x1 = std::min(x1, c.clip->x + c.clip->w);
    y1 = std::min(y1, c.clip->y + c.clip->h);
  }
  if (!(x1 > x0 && y1 > y0)) return {};
  Vec2 a = box.toOutput({x0, y0}), b = box.toOutput({x1, y1});
  const float far = 1e8f;  // keeps wild coordinates inside an int
  // At scale 0.5 without offset, x from 10 to 20 maps to 5 to 10 and widens to 4 to 11, a width of
  // 7.
  int px0 = std::max(0, int(std::floor(std::clamp(a.x, -far, far))) - 1);
  int py0 = std::max(0, int(std::floor(std::clamp(a.y, -far, far))) - 1);
  int px1 = std::min(width, int(std::ceil(std::clamp(b.x, -far, far))) + 1);
  int py1 = std::min(height, int(std::ceil(std::clamp(b.y, -far, far))) + 1);
  if (px1 <= px0 || py1 <= py0) return {};
  return {px0, py0, px1 - px0, py1 - py0};
}

PixelRect around(const PixelRect& a, const PixelRect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that overlap or nearly touch become one, so that a moving
// sprite's old and new places are drawn once.
std::vector<PixelRect> merged(std::vector<PixelRect> rects) {
  constexpr int kNear = 8;
  bool joined = true;
  while (joined) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        // A gap of 7 pixels joins and one of 8 does not, as intersects is strict.
        PixelRect grown{rects[i].x - kNear, rects[i].y - kNear, rects[i].w + 2 * kNear, rects[i].h + 2 * kNear};
        if (!grown.intersects(rects[j])) continue;
        rects[i] = around(rects[i], rects[j]);
        rects.erase(rects.begin() + std::ptrdiff_t(j));
        // The scan starts over after a join, since the larger rectangle may now reach one already
        // passed.
        joined = true;
        break;
      }
  }
  return rects;
}

}  // namespace

ScreenDamage::Result ScreenDamage::next(const DrawList& list, const std::vector<std::uint32_t>& order,
                                        std::size_t first, const Letterbox& box, int width, int height,
                                        Color clear) {
  // Hidden commands are all alike and touch nothing.
  constexpr std::uint64_t kHidden = 0;
  std::vector<std::uint64_t> sums(std::min(first, order.size()), kHidden);
  std::vector<PixelRect> bounds(sums.size());
  sums.reserve(order.size());
  bounds.reserve(order.size());
  for (std::size_t k = sums.size(); k < order.size(); ++k) {
    const auto& c = list.commands()[order[k]];
    sums.push_back(sumOf(list, c));
    bounds.push_back(boundsOf(list, c, box, width, height));
  }
  const bool sameOutput = valid_ && width == width_ && height == height_ && box.scale == box_.scale &&
                          box.offset == box_.offset && clear == clear_;
  // Stored before any return, so the next frame is compared with this one even when the answer is
  // All.
  std::swap(sums, sums_);
  std::swap(bounds, bounds_);
  // sums and bounds now hold the frame before.
  valid_ = true;
  width_ = width;
  height_ = height;
  box_ = box;
  clear_ = clear;
  Result all{Kind::All, {}};
  if (!sameOutput) return all;

  // Each command of this frame takes the first of its likes in the frame
  // before; those taken must keep their order.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> before;
  // Walking backwards leaves the earliest index at the back: likes at 3 and 7 give {7, 3}, and 3
  // is taken first. Otherwise identical commands would look swapped.
  for (std::size_t i = sums.size(); i-- > 0;) before[sums[i]].push_back(i);  // earliest last
  std::vector<bool> kept(sums.size(), false);
  std::vector<PixelRect> changed;
  std::size_t lastKept = 0;
  bool anyKept = false;
  for (std::size_t i = 0; i < sums_.size(); ++i) {
    auto it = before.find(sums_[i]);
    if (it == before.end() || it->second.empty()) {
      if (!bounds_[i].empty()) changed.push_back(bounds_[i]);
      continue;
    }
    std::size_t was = it->second.back();
    it->second.pop_back();
    // With A B C before and A C B now, C takes 2 and B then finds 1: where they overlap the
    // picture may differ.
    if (anyKept && was < lastKept) return all;  // commands changed places
    lastKept = was;
    anyKept = true;
    kept[was] = true;
  }
  // A command that is gone leaves its old place to be repainted.
  for (std::size_t i = 0; i < sums.size(); ++i)
    if (!kept[i] && !bounds[i].empty()) changed.push_back(bounds[i]);
  if (changed.empty()) return {Kind::None, {}};

  auto rects = merged(std::move(changed));
  if (rects.size() > kMostRects) {
    PixelRect all1 = rects.front();
    for (const auto& r : rects) all1 = around(all1, r);
    rects = {all1};
  }
  double area = 0;
  // Merged rectangles do not overlap, so the sum counts no pixel twice. At 450 x 800 the limit is
  // 216000 pixels.
  for (const auto& r : rects) area += double(r.w) * r.h;
  if (area > kMostShare * double(width) * height) return all;
  return {Kind::Some, std::move(rects)};
}

}  // namespace engine
