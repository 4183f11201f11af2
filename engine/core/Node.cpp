#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::vector<std::shared_ptr<Node>> pendingDestroy;
std::vector<std::unique_ptr<Component>> pendingComponentFree;
}  // namespace

// Runs a lifecycle call; an exception is logged and ends only that call.
template <class F>
static void guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::error(std::string("exception in ") + what + ": " + e.what());
  } catch (...) {
    log::error(std::string("exception in ") + what);
  }
}

struct NodeLifecycle {
  static void enableComponent(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
      c->awoken_ = true;
      guarded("awake", [&] { c->awake(); });
    }
    if (c->enabled_ && !c->live_ && !c->destroyed_) {
      c->live_ = true;
      guarded("onEnable", [&] { c->onEnable(); });
    }
  }
  static void disableComponent(Component* c) {
    if (c->live_) {
      c->live_ = false;
      guarded("onDisable", [&] { c->onDisable(); });
    }
  }
  // Called for a subtree that became active in the hierarchy.
  static void activate(Node* n) {
    if (!n->activeSelf_) return;
    // Index loops: a component's awake may add components or children.
    for (size_t i = 0; i < n->components_.size(); ++i) enableComponent(n->components_[i].get());
    for (size_t i = 0; i < n->children_.size(); ++i) {
      auto keep = n->children_[i];
      activate(keep.get());
    }
  }
  static void deactivate(Node* n) {
    if (!n->activeSelf_) return;
    ++n->deactivations_;
    for (size_t i = 0; i < n->components_.size(); ++i) disableComponent(n->components_[i].get());
    for (size_t i = 0; i < n->children_.size(); ++i) {
      auto keep = n->children_[i];
      deactivate(keep.get());
    }
  }
  static void destroyTree(Node* n) {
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
  // The live components of the active tree in order; `late` leaves out those
  // with no lateUpdate, otherwise those already started with no update.
  static void collect(Node* n, std::vector<Component*>& out, bool late) {
    if (!n->activeSelf_ || n->destroyRequested_) return;
    for (auto& c : n->components_)
      if (c->live_ && (late ? !c->noLateUpdate_ : !(c->noUpdate_ && c->started_))) out.push_back(c.get());
    for (auto& ch : n->children_) collect(ch.get(), out, late);
  }
  static void quit(Node* n) {
    for (auto& c : n->components_)
      if (!c->destroyed_ && c->awoken_) guarded("onApplicationQuit", [&] { c->onApplicationQuit(); });
    for (auto& ch : n->children_) quit(ch.get());
  }
};

// ---- Component ----

void Component::update() { noUpdate_ = true; }
void Component::lateUpdate() { noLateUpdate_ = true; }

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

// ---- Node ----

Node::Node(std::string name) : name_(std::move(name)) {}
Node::~Node() { structureChanged(); }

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

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->activeSelf_ || n->destroyRequested_) return false;
  return true;
}

void Node::setActive(bool active) {
  if (activeSelf_ == active) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  if (destroyRequested_) {
    activeSelf_ = active;
    return;
  }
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

void Node::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : World::mutableRoots();
  int cur = siblingIndex();
  if (cur < 0) return;
  auto self = list[cur];
  list.erase(list.begin() + cur);
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, self);
  structureChanged();
}

void Node::setAsLastSibling() { setSiblingIndex(1 << 30); }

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
  for (Node* p = parent; p; p = p->parent_)
    if (p == this) {
      log::error("setParent: a node cannot become its own descendant: " + name_);
      return;
    }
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
    localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
  }
  bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) {
    // Run the deactivation as if the node had been active under the new parent.
    NodeLifecycle::deactivate(this);
  } else if (!wasActive && nowActive) {
    NodeLifecycle::activate(this);
  }
}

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

static float radians(float deg) { return deg * float(std::numbers::pi) / 180.0f; }

Vec3 Node::transformPoint(Vec3 p) const {
  const Node* n = this;
  while (n) {
    float r = radians(n->localRotation.z);
    float sx = p.x * n->localScale.x, sy = p.y * n->localScale.y, sz = p.z * n->localScale.z;
    float c = std::cos(r), s = std::sin(r);
    p = Vec3{sx * c - sy * s, sx * s + sy * c, sz} + n->localPosition;
    n = n->parent_;
  }
  return p;
}

Vec3 Node::inverseTransformPoint(Vec3 world) const {
  // Undo the chain from the root down to this node.
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
  Vec3 p = world;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node* n = *it;
    p = p - n->localPosition;
    float r = -radians(n->localRotation.z);
    float c = std::cos(r), s = std::sin(r);
    Vec3 q{p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    p = {safeDiv(q.x, n->localScale.x), safeDiv(q.y, n->localScale.y), safeDiv(q.z, n->localScale.z)};
  }
  return p;
}

Vec3 Node::position() const { return parent_ ? parent_->transformPoint(localPosition) : localPosition; }

void Node::setPosition(Vec3 world) {
  localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

float Node::rotationZ() const {
  float r = 0;
  for (const Node* n = this; n; n = n->parent_) r += n->localRotation.z;
  return r;
}

void Node::setRotationZ(float worldDegrees) {
  localRotation.z = worldDegrees - (parent_ ? parent_->rotationZ() : 0.0f);
}

Vec3 Node::lossyScale() const {
  Vec3 s{1, 1, 1};
  for (const Node* n = this; n; n = n->parent_)
    s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
  return s;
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

void Node::destroy(Node* node) {
  if (!node || node->destroyRequested_) return;
  NodeLifecycle::destroyTree(node);
  pendingDestroy.push_back(node->shared_from_this());
}

void Node::destroyNow(Node* node) {
  if (!node) return;
  destroy(node);
  World::flushDestroyed();
}

void Node::dontDestroyOnLoad() {
  Node* r = root();
  r->keep_ = true;
}

// ---- World ----

std::vector<std::shared_ptr<Node>>& World::mutableRoots() {
  static std::vector<std::shared_ptr<Node>> r;
  return r;
}

const std::vector<std::shared_ptr<Node>>& World::roots() { return mutableRoots(); }

Node* World::find(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (auto& r : roots())
    if (!r->destroyed() && r->name() == first)
      if (Node* n = r->find(rest)) return n;
  return nullptr;
}

void World::updateAll() {
  static std::vector<Component*> list;
  list.clear();
  for (size_t i = 0; i < roots().size(); ++i) NodeLifecycle::collect(roots()[i].get(), list, false);
  for (Component* c : list) {
    if (!c->isActiveAndEnabled()) continue;
    if (!c->started_) {
      c->started_ = true;
      guarded("start", [&] { c->start(); });
      if (!c->isActiveAndEnabled()) continue;
    }
    guarded("update", [&] { c->update(); });
  }
}

void World::lateUpdateAll() {
  static std::vector<Component*> list;
  list.clear();
  for (size_t i = 0; i < roots().size(); ++i) NodeLifecycle::collect(roots()[i].get(), list, true);
  for (Component* c : list)
    if (c->started_ && c->isActiveAndEnabled()) guarded("lateUpdate", [&] { c->lateUpdate(); });
}

void World::flushDestroyed() {
  if (!pendingComponentFree.empty()) Node::structureChanged();
  pendingComponentFree.clear();
  // Destroy callbacks may destroy more nodes: loop until quiet.
  while (!pendingDestroy.empty()) {
    auto batch = std::move(pendingDestroy);
    pendingDestroy.clear();
    for (auto& n : batch) {
      std::shared_ptr<Node> self;
      n->detachFromParent(self);
      n->parent_ = nullptr;
    }
    pendingComponentFree.clear();
    Node::structureChanged();
  }
}

void World::destroySceneRoots() {
  auto copy = roots();
  for (auto& r : copy)
    if (!r->keptAcrossLoads()) Node::destroy(r.get());
  flushDestroyed();
}

void World::applicationQuit() {
  auto copy = roots();
  for (auto& r : copy) NodeLifecycle::quit(r.get());
}

void World::clear() {
  auto copy = roots();
  for (auto& r : copy) Node::destroy(r.get());
  flushDestroyed();
}

}  // namespace engine

#include "engine/core/Engine.h"

namespace engine {
void Node::destroy(Node* node, float delaySeconds) {
  if (!node) return;
  if (delaySeconds <= 0) {
    destroy(node);
    return;
  }
  std::weak_ptr<Node> w = node->weak();
  Engine::after(delaySeconds, [w] {
    if (auto n = w.lock()) Node::destroy(n.get());
  });
}
}  // namespace engine
