#pragma once
// The world: every root node of the loaded scenes and of the kept objects.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class World {
 public:
  static const std::vector<std::shared_ptr<Node>>& roots();
  // A node by name path from the roots, e.g. "Canvas/Panel/Title".
  static Node* find(std::string_view path);
  // The first active component of type T in the world, or nullptr.
  template <class T>
  static T* findObjectOfType() {
    for (auto& r : roots()) {
      if (r->destroyed()) continue;
      if (auto* t = r->getComponentInChildren<T>(false)) return t;
    }
    return nullptr;
  }

  // Frame steps used by the engine loop.
  static void updateAll();
  static void lateUpdateAll();
  static void flushDestroyed();
  // Destroys every root that is not kept across loads, right away.
  static void destroySceneRoots();
  // Sends onApplicationQuit to every component.
  static void applicationQuit();
  // Destroys everything, kept nodes included (tests, shutdown).
  static void clear();

 private:
  friend class Node;
  friend struct NodeLifecycle;
  static std::vector<std::shared_ptr<Node>>& mutableRoots();
};

}  // namespace engine
