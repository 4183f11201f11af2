#pragma once
// Scene lookups of the SDK layer.
#include <string_view>

#include "engine/core/Node.h"

namespace Zt::Extend {

class Sys {
 public:
  // A direct child of that name; else the first match of a depth-first
  // search through each child's subtree in child order; else nullptr.
  static engine::Node* FindChild(const engine::Node* parent, std::string_view name);

  // The first component T on node or one of its parents.
  template <class T>
  static T* FindParent(engine::Node* node) {
    for (auto* n = node; n; n = n->parent()) {
      if (auto* t = n->getComponent<T>()) return t;
    }
    return nullptr;
  }
};

}  // namespace Zt::Extend
