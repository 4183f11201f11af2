// Components on a node: enabling them, attaching and removing them, and the node's remembered lookups.
#include <algorithm>

#include "engine/core/NodeLifecycle.h"

namespace engine {

void Component::update() {
  if (!noUpdate_) NodeLifecycle::listChanged();
  noUpdate_ = true;
}

void Component::lateUpdate() {
  if (!noLateUpdate_) NodeLifecycle::listChanged();
  noLateUpdate_ = true;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!node_ || !node_->activeInHierarchy()) return;
  if (enabled) NodeLifecycle::enableComponent(this);
  else NodeLifecycle::disableComponent(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

void Node::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  lookups_.clear();
  structureChanged();
  if (activeInHierarchy()) NodeLifecycle::enableComponent(raw);
}

void Node::removeComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  NodeLifecycle::disableComponent(c);
  if (!c->destroyed_) {
    c->destroyed_ = true;
    lookups_.clear();
    structureChanged();
    if (c->awoken_) guarded("onDestroy", [&] { c->onDestroy(); });
  }
  // Re-find: onDestroy may have changed the list.
  it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
  if (it != components_.end()) {
    pendingComponentFree.push_back(std::move(*it));
    components_.erase(it);
    lookups_.clear();
    structureChanged();
  }
}

void Node::rememberLookup(const void* type, const void* found) const {
  // A node is asked for a handful of types; a scan over every type in the
  // world (findObjectOfType) must not grow each node without end.
  constexpr size_t kKept = 16;
  if (lookups_.size() >= kKept) lookups_.erase(lookups_.begin());
  lookups_.push_back({type, found});
}

}  // namespace engine
