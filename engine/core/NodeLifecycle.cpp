// The component lifecycle over a node tree, and destroying nodes at the end of the frame.
#include "engine/core/NodeLifecycle.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {

std::vector<std::shared_ptr<Node>> pendingDestroy;
std::vector<std::unique_ptr<Component>> pendingComponentFree;

// Also runs awake on a component that is disabled, as long as its node is active; only onEnable
// waits for enabled_.
void NodeLifecycle::enableComponent(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    // Set before the call so that an awake which leads back here does not run a second time.
    c->awoken_ = true;
    guarded("awake", [&] { c->awake(); });
  }
  // Checked only after awake, which may have disabled or destroyed the component, or already made
  // it live.
  if (c->enabled_ && !c->live_ && !c->destroyed_) {
    c->live_ = true;
    listChanged();
    guarded("onEnable", [&] { c->onEnable(); });
  }
}

// live_ pairs each onDisable with an earlier onEnable, so repeated calls do nothing.
void NodeLifecycle::disableComponent(Component* c) {
  if (c->live_) {
    c->live_ = false;
    listChanged();
    guarded("onDisable", [&] { c->onDisable(); });
  }
}

void NodeLifecycle::activate(Node* n) {
  if (!n->activeSelf_) return;
  // Index loops: a component's awake may add components or children.
  for (size_t i = 0; i < n->components_.size(); ++i) enableComponent(n->components_[i].get());
  for (size_t i = 0; i < n->children_.size(); ++i) {
    // The extra reference keeps the child alive if one of its callbacks takes it out of the list.
    auto keep = n->children_[i];
    activate(keep.get());
  }
}

void NodeLifecycle::deactivate(Node* n) {
  if (!n->activeSelf_) return;
  ++n->deactivations_;
  for (size_t i = 0; i < n->components_.size(); ++i) disableComponent(n->components_[i].get());
  for (size_t i = 0; i < n->children_.size(); ++i) {
    auto keep = n->children_[i];
    deactivate(keep.get());
  }
}

// Works from the node down to its children and runs the callbacks now; the memory stays until the
// flush. The flag is set first, so in onDisable and onDestroy the node already counts as inactive.
// A component that never awoke gets no onDestroy, and the destroyed_ check prevents a second one
// when a parent is destroyed after its child.
void NodeLifecycle::destroyTree(Node* n) {
  ++n->deactivations_;
  n->destroyRequested_ = true;
  Node::structureChanged();
  for (size_t i = 0; i < n->components_.size(); ++i) {
    Component* c = n->components_[i].get();
    disableComponent(c);
    if (!c->destroyed_) {
      c->destroyed_ = true;
      n->lookups_.clear();
      Node::structureChanged();
      if (c->awoken_) guarded("onDestroy", [&] { c->onDestroy(); });
    }
  }
  for (size_t i = 0; i < n->children_.size(); ++i) {
    auto keep = n->children_[i];
    destroyTree(keep.get());
  }
}

// In the update pass a component with an empty update stays listed until it has started. The
// pointers in out are not owning.
void NodeLifecycle::collect(Node* n, std::vector<Component*>& out, bool late) {
  if (!n->activeSelf_ || n->destroyRequested_) return;
  for (auto& c : n->components_)
    if (c->live_ && (late ? !c->noLateUpdate_ : !(c->noUpdate_ && c->started_))) out.push_back(c.get());
  for (auto& ch : n->children_) collect(ch.get(), out, late);
}

// Inactive nodes are visited too: what counts is that the component once awoke.
void NodeLifecycle::quit(Node* n) {
  for (auto& c : n->components_)
    if (!c->destroyed_ && c->awoken_) guarded("onApplicationQuit", [&] { c->onApplicationQuit(); });
  for (auto& ch : n->children_) quit(ch.get());
}

void Node::destroy(Node* node) {
  if (!node || node->destroyRequested_) return;
  NodeLifecycle::destroyTree(node);
  // Holds the node until the flush, even if it is taken out of its parent's list before then.
  pendingDestroy.push_back(node->shared_from_this());
}

void Node::destroyNow(Node* node) {
  if (!node) return;
  destroy(node);
  World::flushDestroyed();
}

// Called on a child, this marks the root it has at that moment, and so keeps the whole tree.
void Node::dontDestroyOnLoad() {
  Node* r = root();
  r->keep_ = true;
}

void Node::destroy(Node* node, float delaySeconds) {
  if (!node) return;
  if (delaySeconds <= 0) {
    destroy(node);
    return;
  }
  // A weak reference, so the timer neither keeps the node alive nor touches it if it has gone
  // earlier.
  std::weak_ptr<Node> w = node->weak();
  Engine::after(delaySeconds, [w] {
    if (auto n = w.lock()) Node::destroy(n.get());
  });
}

}  // namespace engine
