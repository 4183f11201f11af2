#include "tools/content/stages/StageWriter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "tools/content/stages/StageLayout.h"

namespace content {
namespace {

using nlohmann::json;
using namespace layout;

// World coordinate of a grid line, written with 4 decimals so that the file
// holds exactly the number the board's snap produces.
double gridValue(int k) { return std::round(k * kGrid * 1e4) / 1e4; }
double round4(double v) { return std::round(v * 1e4) / 1e4; }

json vec3(double x, double y, double z) { return json::array({round4(x), round4(y), round4(z)}); }

json node(const std::string& name, json position) {
  return json{{"name", name}, {"position", std::move(position)}, {"components", json::array()},
              {"children", json::array()}};
}

// Texture coordinates of the picture for a node whose local origin lies at
// world (ox, oy): u = u0 + x * su, v = v0 + y * sv.
json uvFor(double ox, double oy) {
  const double w = kImageWidth / kPixelsPerUnit, h = kImageHeight / kPixelsPerUnit;
  const double top = kImageBottom + h;
  return json::array({round4((ox - kImageLeft) / w), round4((top - oy) / h), 1.0 / w, -1.0 / h});
}

}  // namespace

std::string stageJson(int stage, const Cut& cut, const std::string& picture) {
  json root = node("stage_" + std::to_string(stage), vec3(0, 0, 0));

  // The region covers the whole picture image (picture plus frame), a little
  // larger than the picture so that outline vertices on the border count as inside.
  {
    const double l = kImageLeft, b = kImageBottom, r = l + kImageWidth / kPixelsPerUnit,
                 t = b + kImageHeight / kPixelsPerUnit;
    json ditu = node("ditu", vec3(0, 0, 0));
    ditu["components"] = json::array({
        {{"type", "ShapePath"}, {"points", json::array({json::array({round4(l), round4(b)}), json::array({round4(r), round4(b)}),
                                                       json::array({round4(r), round4(t)}), json::array({round4(l), round4(t)})})}},
        {{"type", "PolygonArea"}},
        // The board shows the picture faintly where pieces are still missing.
        {{"type", "ShapeMesh"}, {"texture", picture}, {"uv", uvFor(0, 0)}, {"grey", true}, {"fade", 0.5}},
    });
    root["children"].push_back(ditu);
  }

  json right = node("Right_pos", vec3(0, 0, -1));
  json bottom = node("Botom_pos", vec3(0, 0, 0));
  for (int p = 0; p < cut.pieces; ++p) {
    const auto corners = traceOutline(cut, p);
    // Bounds of the piece's cells.
    int minX = 1 << 20, minY = 1 << 20, maxX = -(1 << 20), maxY = -(1 << 20);
    for (int cy = 0; cy < cut.rows; ++cy)
      for (int cx = 0; cx < cut.cols; ++cx)
        if (cut.at(cx, cy) == p) {
          minX = std::min(minX, cx), minY = std::min(minY, cy);
          maxX = std::max(maxX, cx + 1), maxY = std::max(maxY, cy + 1);
        }
    // The outline's origin is a grid point near the piece's middle.
    const int ox = kLeftCell + (minX + maxX) / 2, oy = kBottomCell + (minY + maxY) / 2;
    const double wx = gridValue(ox), wy = gridValue(oy);
    json outline = node(std::to_string(p), json::array({wx, wy, -1.0}));
    json points = json::array();
    for (auto c : corners)
      points.push_back(json::array({gridValue(kLeftCell + c.x - ox), gridValue(kBottomCell + c.y - oy)}));
    outline["components"] = json::array({
        {{"type", "ShapePath"}, {"points", points}},
        {{"type", "PolygonArea"}},
        {{"type", "ShapeMesh"}, {"texture", picture}, {"uv", uvFor(wx, wy)}},
    });
    // The drag anchor: the middle of the piece's bounds, so that the bar
    // spaces waiting pieces evenly whatever their shape.
    const double ax = (kLeftCell + (minX + maxX) / 2.0) * kGrid - wx, ay = (kBottomCell + (minY + maxY) / 2.0) * kGrid - wy;
    outline["children"].push_back(node("off_pos", vec3(ax, ay, 0)));
    const double bw = (maxX - minX) * kGrid, bh = (maxY - minY) * kGrid;
    if (bw < kMinTouch || bh < kMinTouch) {
      json box = node("myBoxCollider", vec3(0, 0, 0));
      const double bcx = (kLeftCell + (minX + maxX) / 2.0) * kGrid - wx, bcy = (kBottomCell + (minY + maxY) / 2.0) * kGrid - wy;
      box["components"] = json::array({{{"type", "BoxArea"},
                                        {"center", json::array({round4(bcx), round4(bcy)})},
                                        {"size", json::array({round4(std::max(bw, kMinTouch)), round4(std::max(bh, kMinTouch))})}}});
      outline["children"].push_back(box);
    }
    right["children"].push_back(outline);

    // Bar slot: its scale makes the piece fit the bar; its y centres the piece
    // on the bar line (the layout centres it in x by the anchor).
    const double s = std::min({kBarMaxScale, kBarPieceWidth / bw, kBarPieceHeight / bh});
    const double midY = (kBottomCell + (minY + maxY) / 2.0) * kGrid - wy;
    // Authored off the right edge: when a level starts, its pieces glide in from there.
    json slot = node(std::to_string(p), vec3(kSlotEntryX + p * kBarPitch, kSlotBaseY - s * midY, -5));
    const double s4 = std::floor(s * 1e4) / 1e4;  // rounded down: never larger than the bar allows
    slot["scale"] = json::array({s4, s4, 1.0});
    bottom["children"].push_back(slot);
  }
  root["children"].push_back(right);
  root["children"].push_back(bottom);

  json lines = node("Line", vec3(0, 0, -5.5));
  for (const auto& seam : findSeams(cut)) {
    json line = node(std::to_string(seam.a) + "_" + std::to_string(seam.b), vec3(0, 0, 0));
    json segs = json::array();
    for (const auto& sg : seam.segments)
      segs.push_back(json::array({gridValue(kLeftCell + sg[0].x), gridValue(kBottomCell + sg[0].y),
                                  gridValue(kLeftCell + sg[1].x), gridValue(kBottomCell + sg[1].y)}));
    line["components"] = json::array({{{"type", "SeamLine"}, {"segments", segs}, {"width", 0.3},
                                       {"color", json::array({1.0, 1.0, 1.0, 0.75})}}});
    lines["children"].push_back(line);
  }
  root["children"].push_back(lines);
  return root.dump(1);
}

}  // namespace content
