#include "tools/content/stages/PieceCutter.h"

#include <algorithm>
#include <map>
#include <set>

#include "tools/content/Rng.h"

namespace content {
namespace {

using Edge = std::pair<GridPoint, GridPoint>;

// Directed boundary edges of a piece, interior on the left.
std::map<GridPoint, std::vector<GridPoint>> boundary(const Cut& cut, int piece) {
  std::map<GridPoint, std::vector<GridPoint>> out;
  for (int cy = 0; cy < cut.rows; ++cy)
    for (int cx = 0; cx < cut.cols; ++cx) {
      if (cut.at(cx, cy) != piece) continue;
      if (cut.at(cx, cy - 1) != piece) out[{cx, cy}].push_back({cx + 1, cy});
      if (cut.at(cx + 1, cy) != piece) out[{cx + 1, cy}].push_back({cx + 1, cy + 1});
      if (cut.at(cx, cy + 1) != piece) out[{cx + 1, cy + 1}].push_back({cx, cy + 1});
      if (cut.at(cx - 1, cy) != piece) out[{cx, cy + 1}].push_back({cx, cy});
    }
  return out;
}

bool cutIsValid(const Cut& cut) {
  for (int p = 0; p < cut.pieces; ++p)
    if (traceOutline(cut, p).empty()) return false;
  return true;
}

}  // namespace

std::vector<GridPoint> traceOutline(const Cut& cut, int piece) {
  auto edges = boundary(cut, piece);
  if (edges.empty()) return {};
  std::size_t total = 0;
  for (auto& [from, tos] : edges) {
    if (tos.size() != 1) return {};  // two loops meet at a corner: not simple
    total += tos.size();
  }
  // One loop must walk every boundary edge; a second loop means a hole or a
  // second part.
  std::vector<GridPoint> loop;
  const GridPoint start = edges.begin()->first;
  GridPoint at = start;
  do {
    loop.push_back(at);
    at = edges[at][0];
  } while (!(at == start) && loop.size() <= total);
  if (loop.size() != total) return {};
  // Keep the corners only.
  std::vector<GridPoint> corners;
  const std::size_t n = loop.size();
  for (std::size_t i = 0; i < n; ++i) {
    const GridPoint a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n];
    const int cr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (cr != 0) corners.push_back(b);
  }
  return corners;
}

Cut cutGrid(int cols, int rows, int pieces, std::uint64_t seed) {
  Cut cut;
  cut.cols = cols;
  cut.rows = rows;
  cut.pieces = pieces;
  const int cells = cols * rows;
  for (std::uint64_t attempt = 0;; ++attempt) {
    Rng rng(seed * 7919 + attempt);
    cut.owner.assign(std::size_t(cells), -1);
    // Seeds spread over the grid: each new seed is the farthest of a few
    // random candidates from the seeds so far.
    std::vector<GridPoint> seeds;
    for (int p = 0; p < pieces; ++p) {
      GridPoint best{};
      int bestD = -1;
      for (int k = 0; k < 12; ++k) {
        GridPoint c{rng.between(0, cols - 1), rng.between(0, rows - 1)};
        if (cut.at(c.x, c.y) != -1) continue;
        int d = 1 << 30;
        for (auto s : seeds) d = std::min(d, (s.x - c.x) * (s.x - c.x) + (s.y - c.y) * (s.y - c.y));
        if (d > bestD) bestD = d, best = c;
      }
      if (bestD < 0) break;
      seeds.push_back(best);
      cut.owner[std::size_t(best.y * cols + best.x)] = p;
    }
    if (int(seeds.size()) != pieces) continue;
    // Grow: the smallest pieces grow first (so sizes stay even), each taking
    // a random free neighbour; a little randomness in the order keeps the
    // shapes irregular.
    std::vector<int> size(std::size_t(pieces), 1);
    int free = cells - pieces;
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    while (free > 0) {
      std::vector<int> order(static_cast<std::size_t>(pieces));
      for (int p = 0; p < pieces; ++p) order[std::size_t(p)] = p;
      std::sort(order.begin(), order.end(), [&](int a, int b) {
        return size[std::size_t(a)] < size[std::size_t(b)];
      });
      bool grown = false;
      for (int p : order) {
        if (rng.chance(0.25)) continue;
        std::vector<GridPoint> frontier;
        for (int cy = 0; cy < rows; ++cy)
          for (int cx = 0; cx < cols; ++cx) {
            if (cut.at(cx, cy) != -1) continue;
            int touching = 0;
            for (int k = 0; k < 4; ++k) touching += cut.at(cx + dx[k], cy + dy[k]) == p;
            // Cells with more sides on the piece are likelier: compact, blobby shapes.
            for (int t = 0; t < touching * touching; ++t) frontier.push_back({cx, cy});
          }
        if (frontier.empty()) continue;
        const GridPoint c = frontier[rng.next() % frontier.size()];
        cut.owner[std::size_t(c.y * cols + c.x)] = p;
        ++size[std::size_t(p)];
        --free;
        grown = true;
        break;
      }
      if (!grown) {
        // Everybody skipped this round (or is walled in): try again.
        bool any = false;
        for (int p = 0; p < pieces && !any; ++p)
          for (int i = 0; i < cells && !any; ++i)
            if (cut.owner[std::size_t(i)] == -1) {
              const int cx = i % cols, cy = i / cols;
              for (int k = 0; k < 4; ++k) any = any || cut.at(cx + dx[k], cy + dy[k]) >= 0;
            }
        if (!any) break;
      }
    }
    if (free > 0) continue;
    // Pieces should not be tiny next to the others.
    const int minSize = std::max(2, cells / pieces / 3);
    if (*std::min_element(size.begin(), size.end()) < minSize) continue;
    if (cutIsValid(cut)) return cut;
  }
}

std::vector<Seam> findSeams(const Cut& cut) {
  // Unit edges keyed by piece pair; vertical edges and horizontal edges kept
  // apart so that merging runs along one line.
  std::map<std::pair<int, int>, std::set<std::pair<int, std::pair<int, int>>>> vertical, horizontal;
  for (int cy = 0; cy < cut.rows; ++cy)
    for (int cx = 0; cx < cut.cols; ++cx) {
      const int p = cut.at(cx, cy);
      const int r = cut.at(cx + 1, cy), u = cut.at(cx, cy + 1);
      if (r >= 0 && r != p) vertical[{std::min(p, r), std::max(p, r)}].insert({cx + 1, {cy, cy + 1}});
      if (u >= 0 && u != p) horizontal[{std::min(p, u), std::max(p, u)}].insert({cy + 1, {cx, cx + 1}});
    }
  std::map<std::pair<int, int>, Seam> seams;
  auto merge = [&](auto& table, bool isVertical) {
    for (auto& [pair, edges] : table) {
      Seam& s = seams[pair];
      s.a = pair.first;
      s.b = pair.second;
      // edges are sorted by line, then start: join runs.
      auto it = edges.begin();
      while (it != edges.end()) {
        const int line = it->first;
        int from = it->second.first, to = it->second.second;
        auto jt = std::next(it);
        while (jt != edges.end() && jt->first == line && jt->second.first == to) {
          to = jt->second.second;
          ++jt;
        }
        if (isVertical) s.segments.push_back({GridPoint{line, from}, GridPoint{line, to}});
        else s.segments.push_back({GridPoint{from, line}, GridPoint{to, line}});
        it = jt;
      }
    }
  };
  merge(vertical, true);
  merge(horizontal, false);
  std::vector<Seam> out;
  for (auto& [k, s] : seams) out.push_back(std::move(s));
  return out;
}

}  // namespace content
