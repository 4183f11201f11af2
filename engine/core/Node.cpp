// The node tree: making nodes, activating them, their children, parents and paths.
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/NodeLifecycle.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}
// Moves the stamp on so that a cache checked against it does not go on using a pointer to the
// freed node.
Node::~Node() { structureChanged(); }

// The list the node is put into holds the owning reference; the returned pointer owns nothing.
Node* Node::create(std::string name, Node* parent) {
  std::shared_ptr<Node> n(new Node(std::move(name)));
  if (parent) {
    n->parent_ = parent;
    parent->children_.push_back(n);
  } else {
    World::mutableRoots().push_back(n);
  }
  structureChanged();
  return n.get();
}

// One inactive or destroyed node anywhere up the chain is enough to make the answer false.
bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->activeSelf_ || n->destroyRequested_) return false;
  return true;
}

void Node::setActive(bool active) {
  if (activeSelf_ == active) return;
  NodeLifecycle::listChanged();
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  // A node already waiting to be freed only records the flag; its components have had their last
  // calls.
  if (destroyRequested_) {
    activeSelf_ = active;
    return;
  }
  // The flag is set before activate and cleared after deactivate because both return at once on a
  // node whose activeSelf_ is false. As a result the node still counts as active while its
  // onDisable calls run.
  if (active) {
    activeSelf_ = true;
    if (parentActive) NodeLifecycle::activate(this);
  } else {
    if (parentActive) NodeLifecycle::deactivate(this);
    activeSelf_ = false;
  }
}

Node* Node::child(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[index].get();
}

int Node::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : World::roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

// The index counts positions after the node has been taken out: with children A, B, C, moving A to
// 1 gives B, A, C. Values out of range are clamped to the ends.
void Node::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : World::mutableRoots();
  int cur = siblingIndex();
  if (cur < 0) return;
  // This copy keeps the node alive while it is in no list.
  auto self = list[cur];
  list.erase(list.begin() + cur);
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, self);
  structureChanged();
}

void Node::setAsLastSibling() { setSiblingIndex(1 << 30); }

// Hands the list's owning reference to self, which the caller must store again or the node is
// freed. parent_ is left as it was, and self stays null if the node was in no list.
void Node::detachFromParent(std::shared_ptr<Node>& self) {
  auto& list = parent_ ? parent_->children_ : World::mutableRoots();
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  if (it != list.end()) {
    self = *it;
    list.erase(it);
  }
  structureChanged();
}

void Node::setParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parents endless, so the new parent's chain must not
  // contain this node.
  for (Node* p = parent; p; p = p->parent_)
    if (p == this) {
      log::error("setParent: a node cannot become its own descendant: " + name_);
      return;
    }
  // Read before parent_ changes, since world values are computed through the old chain.
  Vec3 worldPos = position();
  float worldRot = rotationZ();
  Vec3 worldScale = lossyScale();
  bool wasActive = activeInHierarchy();
  std::shared_ptr<Node> self;
  detachFromParent(self);
  if (!self) return;
  parent_ = parent;
  if (parent) parent->children_.push_back(self);
  else World::mutableRoots().push_back(self);
  structureChanged();
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotationZ(worldRot);
    Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    // A world scale of 2 under a parent of scale 4 becomes a local 0.5. Where the parent's scale
    // is 0 no local value can restore it, so the world value is stored as it is.
    localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
  }
  // Lifecycle calls run only if the move changed the active state; between two active parents
  // nothing is called.
  bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) {
    // Run the deactivation as if the node had been active under the new parent.
    NodeLifecycle::deactivate(this);
  } else if (!wasActive && nowActive) {
    NodeLifecycle::activate(this);
  }
}

// Empty parts are skipped, so "/Bg//Title" equals "Bg/Title". Each part takes the first child of
// that name without going back: if two children are called Bg and only the second has a Title, the
// result is null.
Node* Node::find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->destroyRequested_ && c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Node*>(cur);
}

std::string Node::path() const {
  std::string p = name_;
  for (const Node* n = parent_; n; n = n->parent_) p = n->name_ + "/" + p;
  return p;
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

}  // namespace engine
