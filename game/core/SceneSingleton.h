#pragma once
// Managers that live as a component on a scene object (GameContral,
// UiManager, NetTime, ...). `This()` answers the registered instance: it
// registers one found in the world, or makes a holder object named after the
// class. Each instance's start-up (awake) keeps its object across scene
// loads and registers it; a later duplicate destroys its own object.
// A manager that overrides awake or onDestroy calls this base's first.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/TypeName.h"

template <class T>
class SceneSingleton : public engine::Component {
 public:
  static T* This() {
    if (_instance) return _instance;
    if (T* found = engine::World::findObjectOfType<T>()) {
      _instance = found;
      return _instance;
    }
    engine::Node* holder = engine::Node::create(engine::shortTypeName(typeid(T)));
    T* made = holder->addComponent<T>();  // awake registers it
    _instance = made;
    return _instance;
  }
  // The registered instance without making one (nullptr when none).
  static T* Registered() { return _instance; }

  void awake() override {
    node()->dontDestroyOnLoad();
    if (!_instance) {
      _instance = static_cast<T*>(this);
    } else if (_instance != this) {
      engine::Node::destroy(node());
    }
  }

  void onDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 protected:
  SceneSingleton() = default;

 private:
  static inline T* _instance = nullptr;
};
