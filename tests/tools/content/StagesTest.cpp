// Checks the generated stages as the board will use them: every outline on
// the 5.21 grid and inside the region, the pieces tiling the picture, a bar
// slot for every piece, seam lines for exactly the neighbouring pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/geom/Area.h"
#include "engine/geom/Path2D.h"

namespace fs = std::filesystem;
using nlohmann::json;
using engine::geom::Vec2;

namespace {

constexpr double G = 5.21;
constexpr int kStages = 300;

fs::path contentDir() { return fs::path(PUZZLE_BINARY_DIR) / "content"; }

// A file that cannot be opened reads as an empty string; loadStage then fails, since json::parse
// throws on empty input.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

json loadStage(int i) {
  return json::parse(readFile(contentDir() / "Prefabs" / "Blocks" / ("stage_" + std::to_string(i) + ".json")));
}

// Looks at direct children only and returns the first with that name, or null. The pointer refers
// into node, so the loaded stage must outlive it. The contains check comes first because indexing
// a const json object with a missing key is not allowed.
const json* child(const json& node, const std::string& name) {
  if (!node.contains("children")) return nullptr;
  for (const auto& c : node["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

// Works like child(), but matches a component's type, and its result depends on node's lifetime in
// the same way.
const json* component(const json& node, const std::string& type) {
  if (!node.contains("components")) return nullptr;
  for (const auto& c : node["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

std::vector<Vec2> points(const json& path) {
  std::vector<Vec2> out;
  for (const auto& p : path["points"]) out.push_back({p[0].get<float>(), p[1].get<float>()});
  return out;
}

// The tolerance is a fraction of a grid step, leaving room for float rounding: 10.42 / 5.21 is 2
// and passes, while 5.3 / 5.21 is about 1.017 and fails.
bool onGrid(double v) { return std::abs(v / G - std::round(v / G)) < 1e-6; }

// A node without a position sits at its parent's origin.
Vec2 pos2(const json& node) {
  if (!node.contains("position")) return {0, 0};
  return {node["position"][0].get<float>(), node["position"][1].get<float>()};
}

}  // namespace

TEST(Stages, EveryStageHasItsPartsAndAPicture) {
  // Hashes the contents of the pictures, not their names, so the same image stored under two names
  // leaves the set smaller than kStages.
  std::set<std::string> pictureHashes;
  int largest = 0;
  for (int i = 0; i < kStages; ++i) {
    SCOPED_TRACE("stage " + std::to_string(i));
    const json s = loadStage(i);
    for (const char* name : {"ditu", "Right_pos", "Botom_pos", "Line"}) ASSERT_NE(child(s, name), nullptr) << name;
    const json& right = *child(s, "Right_pos");
    const int n = int(right["children"].size());
    largest = std::max(largest, n);
    EXPECT_GE(n, 3);
    EXPECT_LE(n, 16);
    if (i < 2) {
      EXPECT_EQ(n, 3) << "the first levels are gentle";
    }
    // Pieces are named by their index. The slot lookup and the seam names in the later test depend
    // on this.
    for (int k = 0; k < n; ++k) EXPECT_EQ(right["children"][std::size_t(k)]["name"], std::to_string(k));
    const auto* mesh = component(*child(s, "ditu"), "ShapeMesh");
    ASSERT_NE(mesh, nullptr);
    const std::string picture = (*mesh)["texture"];
    const fs::path png = contentDir() / (picture + ".png");
    ASSERT_TRUE(fs::exists(png)) << png;
    pictureHashes.insert(std::to_string(std::hash<std::string>{}(readFile(png))));
  }
  EXPECT_EQ(pictureHashes.size(), std::size_t(kStages)) << "every stage has its own picture";
  // With the limit of 16 checked for each stage, this adds that at least one stage reaches it.
  EXPECT_EQ(largest, 16);
}

TEST(Stages, OutlinesLieOnTheGridInsideTheRegionAndTileThePicture) {
  for (int i = 0; i < kStages; ++i) {
    SCOPED_TRACE("stage " + std::to_string(i));
    const json s = loadStage(i);
    const json& ditu = *child(s, "ditu");
    const auto region = points(*component(ditu, "ShapePath"));
    engine::geom::Bounds rb;
    for (auto p : region) rb.add(p);
    engine::geom::AreaWorld world;
    std::vector<engine::geom::Area> areas;
    double total = 0;
    engine::geom::Bounds pictureBounds;
    for (const auto& outline : (*child(s, "Right_pos"))["children"]) {
      SCOPED_TRACE("outline " + outline["name"].get<std::string>());
      // Outline points are relative to this position; adding it gives the place in the stage.
      const Vec2 o = pos2(outline);
      EXPECT_TRUE(onGrid(o.x) && onGrid(o.y)) << o.x << "," << o.y;
      ASSERT_NE(component(outline, "ShapePath"), nullptr);
      ASSERT_NE(component(outline, "PolygonArea"), nullptr);
      ASSERT_NE(component(outline, "ShapeMesh"), nullptr);
      ASSERT_NE(child(outline, "off_pos"), nullptr);
      const auto pts = points(*component(outline, "ShapePath"));
      ASSERT_GE(pts.size(), 4u);
      engine::geom::Path2D path(pts);
      EXPECT_GT(path.signedArea(), 0) << "counter-clockwise";
      // A simple outline: its triangles cover exactly its area.
      const auto mesh = path.buildMesh();
      double triArea = 0;
      // Indices come in threes, one triangle each. The cross product is twice the signed triangle
      // area, hence the division by 2.
      for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
        triArea += engine::geom::cross(pts[mesh.indices[t]], pts[mesh.indices[t + 1]], pts[mesh.indices[t + 2]]) / 2;
      EXPECT_NEAR(triArea, path.area(), 1e-3);
      total += path.area();
      for (auto p : pts) {
        EXPECT_TRUE(onGrid(p.x) && onGrid(p.y)) << p.x << "," << p.y;
        const Vec2 w{p.x + o.x, p.y + o.y};
        pictureBounds.add(w);
        // Inside the region, and clear of its border.
        EXPECT_TRUE(rb.contains(w, -0.2f)) << w.x << "," << w.y;
      }
      // The box is optional, but where present it must be at least as large as the outline's
      // bounds, give or take rounding.
      if (const json* box = child(outline, "myBoxCollider")) {
        const auto* b = component(*box, "BoxArea");
        ASSERT_NE(b, nullptr);
        const auto bb = path.bounds();
        EXPECT_GE((*b)["size"][0].get<double>() + 1e-3, bb.max.x - bb.min.x);
        EXPECT_GE((*b)["size"][1].get<double>() + 1e-3, bb.max.y - bb.min.y);
      }
      // The area is built from local points and then moved to the outline's position, so that
      // overlaps are tested where the pieces really lie.
      areas.push_back(engine::geom::Area::polygon(world, pts));
      areas.back().setTransform(engine::geom::Affine2::translation(o.x, o.y));
    }
    // The picture is taken to be the rectangle around all the pieces. Equal areas alone would miss
    // a gap offset by an overlap of the same size, so the overlap check below is needed as well.
    const double pictureArea = double(pictureBounds.max.x - pictureBounds.min.x) * (pictureBounds.max.y - pictureBounds.min.y);
    EXPECT_NEAR(total, pictureArea, 1e-2) << "the pieces cover the picture";
    for (auto& a : areas) EXPECT_TRUE(world.overlapping(a, 20).empty()) << "pieces only touch";
  }
}

TEST(Stages, SlotsFitTheBarAndLinesNameTheNeighbours) {
  for (int i = 0; i < kStages; ++i) {
    SCOPED_TRACE("stage " + std::to_string(i));
    const json s = loadStage(i);
    const json& right = *child(s, "Right_pos");
    const json& bottom = *child(s, "Botom_pos");
    // Equal counts, together with a slot found for each outline name, leave no slot over.
    ASSERT_EQ(bottom["children"].size(), right["children"].size());
    // Owner of every grid cell, found from the outlines.
    std::map<std::pair<int, int>, int> owner;
    for (const auto& outline : right["children"]) {
      const int idx = std::stoi(outline["name"].get<std::string>());
      const json* slot = child(bottom, outline["name"]);
      ASSERT_NE(slot, nullptr) << "slot for " << idx;
      const double scale = (*slot)["scale"][0];
      const Vec2 o = pos2(outline);
      const auto pts = points(*component(outline, "ShapePath"));
      engine::geom::Path2D path(pts);
      const auto bb = path.bounds();
      EXPECT_GT(scale, 0.05);
      // A piece five cells wide measures 26.05, so its scale may be at most about 0.48.
      EXPECT_LE(scale * (bb.max.x - bb.min.x), 12.5 + 1e-3) << "fits the bar's pitch of 14";
      EXPECT_LE(scale * (bb.max.y - bb.min.y), 15.0 + 1e-3);
      // Samples cell centres, half a step in from the bounds, so no sample falls on an outline's
      // edge. Taking off 0.5 turns a centre into a cell index: with o.x = 10.42 and cx = 2.605,
      // 13.025 / 5.21 - 0.5 gives 2.
      for (double cy = bb.min.y + G / 2; cy < bb.max.y; cy += G)
        for (double cx = bb.min.x + G / 2; cx < bb.max.x; cx += G)
          if (engine::geom::polygonContains(pts, {float(cx), float(cy)}, 0))
            owner[{int(std::lround((cx + o.x) / G - 0.5)), int(std::lround((cy + o.y) / G - 0.5))}] = idx;
    }
    std::set<std::string> expected;
    // Looking only towards +x and +y meets each shared cell edge once, and cells touching at a
    // corner do not count. The smaller index goes first, so pieces 7 and 3 give "3_7" from either
    // side.
    for (auto& [cell, p] : owner)
      for (auto d : {std::pair{1, 0}, std::pair{0, 1}}) {
        auto it = owner.find({cell.first + d.first, cell.second + d.second});
        if (it != owner.end() && it->second != p)
          expected.insert(std::to_string(std::min(p, it->second)) + "_" + std::to_string(std::max(p, it->second)));
      }
    std::set<std::string> lines;
    for (const auto& l : (*child(s, "Line"))["children"]) {
      lines.insert(l["name"].get<std::string>());
      const auto* seam = component(l, "SeamLine");
      ASSERT_NE(seam, nullptr);
      EXPECT_FALSE((*seam)["segments"].empty());
    }
    // Comparing whole sets catches both a missing seam and one between pieces that do not touch.
    EXPECT_EQ(lines, expected);
  }
}

TEST(Stages, GenerationIsDeterministic) {
  // The process id and a random number keep test processes running at the same time out of each
  // other's output.
  const fs::path out = fs::temp_directory_path() / ("stages-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(std::rand()));
  const fs::path tool = fs::path(PUZZLE_BINARY_DIR) / "tools" / "content" / "puzzle-content";
  const std::string cmd = tool.string() + " --out " + out.string() + " --stages 41:2 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // Both the stage description and its picture must match the build tree's copies byte for byte,
  // so generating these two stages separately must not change them.
  for (int i : {41, 42}) {
    const std::string name = "stage_" + std::to_string(i);
    EXPECT_EQ(readFile(out / "Prefabs" / "Blocks" / (name + ".json")),
              readFile(contentDir() / "Prefabs" / "Blocks" / (name + ".json")));
    EXPECT_EQ(readFile(out / "Pictures" / (name + ".png")), readFile(contentDir() / "Pictures" / (name + ".png")));
  }
  fs::remove_all(out);
}
