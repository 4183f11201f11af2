// tree and find: what a player could see, node by node.
#include <cmath>

#include "engine/automation/BuiltinCommands.h"
#include "engine/automation/CommandFields.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/ui/Inspect.h"

namespace engine::automation {

namespace {

// Hundredths of a pixel are plenty, and keep float noise out of the answers.
double px(float v) { return std::round(double(v) * 100.0) / 100.0 + 0.0; }

// The same keys are present for every node: "text" and "interactable" turn null when the lookup
// gives nothing, so a script can tell no text from an empty one.
Json describe(const Node& n) {
  Json j = Json::object();
  j["path"] = n.path();
  j["name"] = n.name();
  j["active"] = n.activeInHierarchy();
  Json components = Json::array();
  for (auto& c : n.components()) components.push_back(ComponentRegistry::nameOf(*c));
  j["components"] = std::move(components);
  auto text = ui::textOf(n);
  j["text"] = text ? Json(*text) : Json(nullptr);
  ui::ScreenRect r = ui::screenRect(n);
  j["rect"] = Json::array({px(r.x), px(r.y), px(r.w), px(r.h)});
  auto interactable = ui::interactableOf(n);
  j["interactable"] = interactable ? Json(*interactable) : Json(nullptr);
  return j;
}

// Writes a flat list, each parent before its children. A destroyed node is left out together with
// its whole subtree, while an inactive one stays in and is told apart by its "active" field.
void collect(const Node& n, Json& out) {
  if (n.destroyed()) return;
  out.push_back(describe(n));
  for (auto& child : n.children()) collect(*child, out);
}

}  // namespace

void addNodeCommands() {
  addCommand("tree", [](const Json& cmd, Json& answer) {
    Json nodes = Json::array();
    // An absent or null "root" lists the trees of all world roots; an unknown path throws before
    // "nodes" is set.
    if (auto root = optionalString(cmd, "root")) {
      collect(*requireNode(*root), nodes);
    } else {
      for (auto& r : World::roots()) collect(*r, nodes);
    }
    answer["nodes"] = std::move(nodes);
  });
  addCommand("find", [](const Json& cmd, Json& answer) {
    answer["node"] = describe(*requireNode(requireString(cmd, "path")));
  });
}

}  // namespace engine::automation
