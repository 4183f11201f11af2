/*
 * Collects a frame's triangles into shared vertex and index arrays, with one command per accepted
 * call. The setters' key, clip, tag and source are copied into each command as it is added, so
 * they must be set before the drawing calls they apply to. quad() goes through triangles() and
 * then marks its command if it can be blitted. Sorting yields an order of indices and leaves the
 * commands where they are.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

// Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..30 have x0
// = 20 and x1 = 10, so the width is 0 and contains() is false everywhere.
ClipRect ClipRect::intersect(const ClipRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void DrawList::clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  key_ = {};
  clip_.reset();
  tag_ = kDrawUntagged;
  source_ = nullptr;
}

void DrawList::triangles(Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                         const std::uint32_t* indices, std::size_t indexCount) {
  if (vertexCount == 0 || indexCount < 3) return;
  // Callers number vertices from 0; with 4 already stored, their index 2 becomes 6.
  auto base = std::uint32_t(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  Command c;
  c.key = key_;
  c.texture = texture;
  c.firstIndex = std::uint32_t(indices_.size());
  c.clip = clip_;
  c.tag = tag_;
  c.source = source_;
  for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
    // An index out of range drops only its own triangle; one or two indices left over at the end
    // are ignored.
    if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
    for (int k = 0; k < 3; ++k) indices_.push_back(base + indices[i + k]);
    c.indexCount += 3;
  }
  if (c.indexCount) commands_.push_back(c);
}

void DrawList::quad(Texture* texture, const Vec2 corners[4], Vec2 uvMin, Vec2 uvMax, Color color) {
  const Vertex v[4] = {{corners[0], color, {uvMin.x, uvMin.y}},
                       {corners[1], color, {uvMax.x, uvMin.y}},
                       {corners[2], color, {uvMax.x, uvMax.y}},
                       {corners[3], color, {uvMin.x, uvMax.y}}};
  static const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  triangles(texture, v, 4, idx, 6);
  const float eps = 1e-3f;
  // Rotated, skewed or mirrored quads fail this test and stay plain triangles.
  bool upright = std::abs(corners[0].y - corners[1].y) < eps && std::abs(corners[1].x - corners[2].x) < eps &&
                 std::abs(corners[2].y - corners[3].y) < eps && std::abs(corners[3].x - corners[0].x) < eps &&
                 corners[1].x > corners[0].x && corners[3].y > corners[0].y;
  if (upright && !commands_.empty()) {
    // This is the command just added: four vertices with valid indices always produce one.
    Command& c = commands_.back();
    c.upright = true;
    c.box = {corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[3].y - corners[0].y};
    c.uvMin = uvMin;
    c.uvMax = uvMax;
    c.color = color;
  }
}

std::vector<std::uint32_t> DrawList::sortedOrder() const {
  std::vector<std::uint32_t> order(commands_.size());
  std::iota(order.begin(), order.end(), 0u);
  // Stability keeps submission order among equal keys. Depth compares the other way round, so 5 is
  // drawn before 2.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const SortKey &ka = commands_[a].key, &kb = commands_[b].key;
    if (ka.layer != kb.layer) return ka.layer < kb.layer;
    if (ka.order != kb.order) return ka.order < kb.order;
    return ka.depth > kb.depth;
  });
  return order;
}

}  // namespace engine
