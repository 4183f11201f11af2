/*
 * Searches below a node by name; the node itself is never tested, and a destroyed child is skipped
 * with its whole subtree.
 */
#include "game/sdk/extend/Sys.h"

namespace Zt::Extend {

engine::Node* Sys::FindChild(const engine::Node* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (auto& c : parent->children()) {
    if (c->name() == name && !c->destroyed()) return c.get();
  }
  for (auto& c : parent->children()) {
    if (c->destroyed()) continue;
    if (auto* found = FindChild(c.get(), name)) return found;
  }
  return nullptr;
}

}  // namespace Zt::Extend
