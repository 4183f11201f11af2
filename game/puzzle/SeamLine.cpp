/*
 * Turns segments into flat strips of two triangles and hands them over as one mesh; call rebuild()
 * again after changing segments or width.
 */
#include "game/puzzle/SeamLine.h"

#include <cmath>

void SeamLine::rebuild() {
  std::vector<engine::Vec2> v;
  std::vector<std::uint32_t> idx;
  const float h = width / 2;
  for (const auto& s : segments) {
    const float dx = s[2] - s[0], dy = s[3] - s[1];
    const float len = std::sqrt(dx * dx + dy * dy);
    // A zero-length segment has no direction to divide by.
    if (len <= 0) continue;
    const float nx = -dy / len * h, ny = dx / len * h;
    // Reaching half a width past each end closes the corners where strips meet.
    const float ex = dx / len * h, ey = dy / len * h;
    const auto base = std::uint32_t(v.size());
    // With width 2, a segment from (0, 0) to (3, 0) gives corners (-1, 1), (4, 1), (4, -1), (-1,
    // -1).
    v.push_back({s[0] - ex + nx, s[1] - ey + ny});
    v.push_back({s[2] + ex + nx, s[3] + ey + ny});
    v.push_back({s[2] + ex - nx, s[3] + ey - ny});
    v.push_back({s[0] - ex - nx, s[1] - ey - ny});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  setMesh(std::move(v), std::move(idx));
}
