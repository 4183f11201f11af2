#pragma once
// Scene objects: a tree of named nodes with a transform and components.
// Destroying is deferred to the end of the frame, so a Node* or Component*
// obtained during a frame stays valid until that frame ends.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;

// Base of every behaviour attached to a node. Lifecycle, in order: awake (once,
// when first active), onEnable (each activation), start (once, before its first
// update), update / lateUpdate (each frame), onDisable, onDestroy; and
// onApplicationQuit when the application ends.
class Component {
 public:
  virtual ~Component() = default;
  Node* node() const { return node_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its node active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // A component that keeps these empty is not called again each frame (the
  // empty ones note that they were not overridden).
  virtual void update();
  virtual void lateUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationQuit() {}

 private:
  friend class Node;
  friend class World;
  friend struct NodeLifecycle;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // onEnable ran and onDisable has not
  bool destroyed_ = false;
  bool noUpdate_ = false;      // update() is Component's own, empty one
  bool noLateUpdate_ = false;  // lateUpdate() likewise
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  // A new node; without a parent it becomes a root of the world.
  static Node* create(std::string name, Node* parent = nullptr);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Node* parent() const { return parent_; }
  // Moves the node under parent (nullptr: to the world's roots), appended as
  // the last child. With worldPositionStays the world placement is kept.
  void setParent(Node* parent, bool worldPositionStays = true);
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Node* child(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling() { setSiblingIndex(0); }
  // Looks up a descendant by a name path such as "Bg/Title/TitleText"
  // (inactive nodes included). Empty path: this node.
  Node* find(std::string_view path) const;
  // The names from the root down to this node, joined with '/'.
  std::string path() const;
  Node* root();

  // Local transform. Rotation is Euler degrees; the 2D board and UI only
  // turn around z, so only rotation.z takes part in composing transforms.
  Vec3 localPosition;
  Vec3 localRotation;
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;  // world position
  void setPosition(Vec3 world);
  float rotationZ() const;  // world rotation around z, degrees
  void setRotationZ(float worldDegrees);
  Vec3 lossyScale() const;
  // Point conversions between this node's local space and world space.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  // The first live component that is a T. Layout and the canvas walk ask
  // every node for the same few types each frame, so answers (misses too)
  // are kept per node until its components change.
  template <class T>
  T* getComponent() const {
    const void* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(const_cast<void*>(l.found));
    T* found = nullptr;
    for (auto& c : components_)
      if (!c->destroyed_)
        if ((found = dynamic_cast<T*>(c.get()))) break;
    rememberLookup(type, found);
    return found;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    collectInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Runs onDisable/onDestroy now; the component is freed at the end of the frame.
  void removeComponent(Component* c);

  // Deferred: the node and its subtree go at the end of the current frame.
  static void destroy(Node* node);
  // At once, with everything already waiting to go (the owner of a kept
  // object that ends outside a frame).
  static void destroyNow(Node* node);
  // Destroy after a delay of game-time seconds.
  static void destroy(Node* node, float delaySeconds);
  bool destroyed() const { return destroyRequested_; }

  // Keeps this root node when another scene is loaded.
  void dontDestroyOnLoad();
  bool keptAcrossLoads() const { return keep_; }

  // Moves on whenever any node gains, loses or reorders children, changes
  // parent, or gains, loses or destroys a component: what a cache of parent
  // or child lookups (the UI's rectangles and layouts) must be checked against.
  static unsigned long long structureStamp() { return structureStamp_; }

  std::weak_ptr<Node> weak() { return weak_from_this(); }
  // Bumped each time the node leaves the active hierarchy; routines use it to
  // end when their host is deactivated.
  unsigned deactivations() const { return deactivations_; }

 private:
  explicit Node(std::string name);
  friend struct NodeLifecycle;
  friend class World;
  void attach(std::unique_ptr<Component> c);
  void detachFromParent(std::shared_ptr<Node>& self);
  void rememberLookup(const void* type, const void* found) const;
  // Below a node active in the hierarchy (or any node, with includeInactive).
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    // A node without a T (its remembered lookup says so) is not looked through.
    if (getComponent<T>())
      for (auto& c : components_)
        if (!c->destroyed_)
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_)
      if (includeInactive || (ch->activeSelf_ && !ch->destroyRequested_)) ch->collectInChildren<T>(out, includeInactive);
  }
  static void structureChanged() { ++structureStamp_; }
  static inline unsigned long long structureStamp_ = 1;

  // A getComponent answer; emptied whenever a component is added, removed
  // or destroyed.
  struct Lookup {
    const void* type;
    const void* found;
  };

  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool keep_ = false;
  bool destroyRequested_ = false;
  unsigned deactivations_ = 0;
  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
};

// A reference to a node that knows when the node is gone.
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Node* n) : ref_(n ? n->weak() : std::weak_ptr<Node>()) {}
  Node* get() const {
    auto p = ref_.lock();
    return p && !p->destroyed() ? p.get() : nullptr;
  }
  Node* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::weak_ptr<Node> ref_;
};

}  // namespace engine
