#pragma once
// A reference to the component of a panel held by the screen manager: it
// answers nullptr once the panel's object is gone, so a scene reload never
// leaves a dangling panel pointer behind.
#include "engine/core/Node.h"

template <class T>
class PanelRef {
 public:
  PanelRef() = default;
  PanelRef(T* component) : node_(component ? component->node() : nullptr) {}
  T* get() const {
    engine::Node* n = node_.get();
    return n ? n->getComponent<T>() : nullptr;
  }
  T* operator->() const { return get(); }
  // Reads like the plain pointer it stands for.
  operator T*() const { return get(); }

 private:
  engine::NodeRef node_;
};
