// The world's roots: finding nodes from the top, the update passes and emptying the world.
#include "engine/core/World.h"

#include "engine/core/NodeLifecycle.h"

namespace engine {

std::vector<std::shared_ptr<Node>>& World::mutableRoots() {
  static std::vector<std::shared_ptr<Node>> r;
  return r;
}

const std::vector<std::shared_ptr<Node>>& World::roots() { return mutableRoots(); }

// Leading slashes are skipped. Roots may share a name: when the rest of the path is not found
// under one, the next is tried.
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

namespace {

// The components one update pass calls, kept from frame to frame while the
// tree and its components' states stay as they were.
struct PassList {
  std::vector<Component*> list;
  unsigned long long structure = 0;
  unsigned long long states = 0;

  const std::vector<Component*>& current(bool late) {
    // Either stamp differing rebuilds the whole list; otherwise the frame reuses it without
    // walking the tree.
    if (structure != Node::structureStamp() || states != NodeLifecycle::listStamp) {
      list.clear();
      for (size_t i = 0; i < World::roots().size(); ++i) NodeLifecycle::collect(World::roots()[i].get(), list, late);
      structure = Node::structureStamp();
      states = NodeLifecycle::listStamp;
    }
    return list;
  }
};

}  // namespace

void World::updateAll() {
  static PassList pass;
  // The list is fetched once per pass, so a component disabled by an earlier callback is still in
  // it and has to be checked again here.
  for (Component* c : pass.current(false)) {
    if (!c->isActiveAndEnabled()) continue;
    if (!c->started_) {
      // Set before the call, so start() is not repeated in a later frame however it ends.
      c->started_ = true;
      NodeLifecycle::listChanged();
      guarded("start", [&] { c->start(); });
      // start() may have disabled its own component, which then gets no update.
      if (!c->isActiveAndEnabled()) continue;
    }
    guarded("update", [&] { c->update(); });
  }
}

void World::lateUpdateAll() {
  static PassList pass;
  // A component that has not had its start() yet gets no lateUpdate either.
  for (Component* c : pass.current(true))
    if (c->started_ && c->isActiveAndEnabled()) guarded("lateUpdate", [&] { c->lateUpdate(); });
}

void World::flushDestroyed() {
  if (!pendingComponentFree.empty()) Node::structureChanged();
  pendingComponentFree.clear();
  // Destroy callbacks may destroy more nodes: loop until quiet.
  while (!pendingDestroy.empty()) {
    // Taking the batch out lets callbacks queue more nodes without disturbing the loop below;
    // those form the next batch.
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
  // The copy keeps the loop valid while the root list changes, and its shared pointers hold the
  // root nodes until this function returns.
  auto copy = roots();
  for (auto& r : copy)
    if (!r->keptAcrossLoads()) Node::destroy(r.get());
  // Flushed here rather than later, so loadSceneNow() calls the builder after the old roots are
  // detached.
  flushDestroyed();
}

void World::applicationQuit() {
  // Iterates a copy, since quit callbacks may add or remove roots.
  auto copy = roots();
  for (auto& r : copy) NodeLifecycle::quit(r.get());
}

void World::clear() {
  auto copy = roots();
  for (auto& r : copy) Node::destroy(r.get());
  flushDestroyed();
}

}  // namespace engine
