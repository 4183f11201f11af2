#pragma once
// Cuts the picture's grid into contiguous pieces without holes, and traces
// each piece's outline and the seams between neighbours.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct GridPoint {
  int x = 0, y = 0;
  bool operator==(const GridPoint&) const = default;
  bool operator<(const GridPoint& o) const { return y != o.y ? y < o.y : x < o.x; }
};

struct Cut {
  int cols = 0, rows = 0;
  std::vector<int> owner;  // cols * rows, row 0 at the bottom: piece of each cell
  int pieces = 0;
  int at(int cx, int cy) const {
    return (cx < 0 || cy < 0 || cx >= cols || cy >= rows) ? -1 : owner[std::size_t(cy * cols + cx)];
  }
};

// A random cut into `pieces` parts, each 4-connected, without holes and with
// an outline that is one simple loop. Deterministic for a seed.
Cut cutGrid(int cols, int rows, int pieces, std::uint64_t seed);

// Counter-clockwise corners (straight-through points dropped) of the piece's
// outline, in cell-corner coordinates. Empty when the piece is not one simple loop.
std::vector<GridPoint> traceOutline(const Cut& cut, int piece);

// Unit edges shared by two pieces, merged into straight segments.
struct Seam {
  int a = 0, b = 0;  // a < b
  std::vector<std::array<GridPoint, 2>> segments;
};
std::vector<Seam> findSeams(const Cut& cut);

}  // namespace content
