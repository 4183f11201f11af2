/*
 * Builds a node tree from a JSON stage template. loadStage() finds the file and passes its text to
 * stageFromJson(), which parses it and lets build() make each node, its components and its
 * children in turn. Absent keys fall back to defaults.
 */
#include "game/puzzle/StageFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/geom/AreaComponents.h"
#include "engine/geom/ShapePath.h"

namespace board {
namespace {

using nlohmann::json;

engine::Vec3 vec3(const json& j, engine::Vec3 def) {
  // Absent keys arrive as null and take def. With two numbers, [3, 4] becomes (3, 4, 0); def's z
  // is not used.
  if (!j.is_array() || j.size() < 2) return def;
  return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.f};
}

void addComponents(engine::Node* n, const json& list, const std::string& where) {
  for (const auto& c : list) {
    const std::string type = c.value("type", "");
    if (type == "ShapePath") {
      std::vector<engine::geom::Vec2> pts;
      for (const auto& p : c.value("points", json::array())) pts.push_back({p[0].get<float>(), p[1].get<float>()});
      n->addComponent<engine::geom::ShapePath>()->path.setVertices(std::move(pts));
    } else if (type == "PolygonArea") {
      n->addComponent<engine::geom::PolygonArea>();
    } else if (type == "BoxArea") {
      auto* b = n->addComponent<engine::geom::BoxArea>();
      // A box without these keys is a unit square centred on its node.
      const auto ctr = vec3(c.value("center", json::array({0, 0})), {});
      const auto size = vec3(c.value("size", json::array({1, 1})), {1, 1, 0});
      b->center = {ctr.x, ctr.y};
      b->size = {size.x, size.y};
      b->rebuild();
    } else if (type == "ShapeMesh" || type == "SeamLine") {
      // Display only: drawn once the renderer is wired.
    } else {
      engine::log::error(where + ": unknown component type " + type + " on " + n->name());
    }
  }
}

engine::Node* build(const json& j, engine::Node* parent, const std::string& where) {
  engine::Node* n = engine::Node::create(j.value("name", ""), parent);
  n->setTag(j.value("tag", ""));
  n->localPosition = vec3(j.value("position", json()), {});
  n->localRotation = vec3(j.value("rotation", json()), {});
  n->localScale = vec3(j.value("scale", json()), {1, 1, 1});
  if (j.contains("components")) addComponents(n, j["components"], where);
  if (j.contains("children"))
    for (const auto& c : j["children"]) build(c, n, where);
  // Done last, so the node's components and children are added before it is switched off.
  if (!j.value("active", true)) n->setActive(false);
  return n;
}

}  // namespace

engine::Node* stageFromJson(const std::string& text, const std::string& where, engine::Node* parent) {
  // Parsing is told not to throw: malformed text comes back as a discarded value.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::log::error(where + ": not a node tree");
    return nullptr;
  }
  return build(j, parent, where);
}

engine::Node* loadStage(const std::string& resourcePath, engine::Node* parent) {
  for (const auto& root : engine::paths::contentDirs()) {
    // Each root is tried directly and then under templates/ before the next root is looked at.
    for (const auto& sub : {std::string(), std::string("templates/")}) {
      const std::filesystem::path file = std::filesystem::path(root) / (sub + resourcePath + ".json");
      std::ifstream in(file, std::ios::binary);
      if (!in) continue;
      std::stringstream ss;
      ss << in.rdbuf();
      // The first file that opens decides: if it is malformed, later roots are not tried.
      return stageFromJson(ss.str(), file.string(), parent);
    }
  }
  engine::log::warning("board: no stage " + resourcePath);
  return nullptr;
}

}  // namespace board
