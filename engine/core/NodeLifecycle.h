#pragma once
// Private to the node files: the component lifecycle calls and the nodes and
// components waiting for the end of the frame to be freed.
#include <memory>
#include <vector>

#include "engine/core/Guarded.h"
#include "engine/core/Node.h"

namespace engine {

// Destroyed nodes and removed components, freed by World::flushDestroyed.
extern std::vector<std::shared_ptr<Node>> pendingDestroy;
extern std::vector<std::unique_ptr<Component>> pendingComponentFree;

struct NodeLifecycle {
  static void enableComponent(Component* c);
  static void disableComponent(Component* c);
  // Called for a subtree that became active in the hierarchy.
  static void activate(Node* n);
  static void deactivate(Node* n);
  static void destroyTree(Node* n);
  // The live components of the active tree in order; `late` leaves out those
  // with no lateUpdate, otherwise those already started with no update.
  static void collect(Node* n, std::vector<Component*>& out, bool late);
  // Moves on whenever what collect finds may differ besides the tree's
  // structure: a node (de)activated, a component going live or not, started,
  // or found to have no update or lateUpdate. With Node::structureStamp() it
  // tells the update passes when the frame's component lists must be rebuilt.
  static inline unsigned long long listStamp = 1;
  static void listChanged() { ++listStamp; }
  static void quit(Node* n);
};

}  // namespace engine
