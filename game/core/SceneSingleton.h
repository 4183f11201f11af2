#pragma once
// Managers that live as a component on a scene object (GameContral,
// UiManager, NetTime, ...). `This()` answers the registered instance: it
// registers one found in the world, or makes a holder object named after the
// class. Each instance's start-up (awake) keeps its object across scene
// loads and registers it; a later duplicate destroys its own object.
// A manager that overrides awake or onDestroy calls this base's first.
//
// The registration belongs to the current run (GameRun): a new run starts
// with none, and the run's end destroys the registered object if it lives.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/TypeName.h"
#include "game/core/GameRun.h"

template <class T>
class SceneSingleton : public engine::Component {
 public:
  static T* This() {
    Registration& r = registration();
    if (r.instance) return r.instance;
    if (T* found = engine::World::findObjectOfType<T>()) {
      r.hold(found);
      return found;
    }
    engine::Node* holder = engine::Node::create(engine::shortTypeName(typeid(T)));
    T* made = holder->addComponent<T>();  // awake registers it
    registration().hold(made);
    return made;
  }
  // The registered instance without making one (nullptr when none).
  static T* Registered() {
    GameRun* run = GameRun::active();
    Registration* r = run ? run->find<Registration>() : nullptr;
    return r ? r->instance : nullptr;
  }

  void awake() override {
    node()->dontDestroyOnLoad();
    Registration& r = registration();
    if (!r.instance) {
      r.hold(static_cast<T*>(this));
    } else if (r.instance != this) {
      engine::Node::destroy(node());
    }
  }

  void onDestroy() override {
    GameRun* run = GameRun::active();
    if (Registration* r = run ? run->find<Registration>() : nullptr; r && r->instance == this) r->forget();
  }

 protected:
  SceneSingleton() = default;

 private:
  // The run's record of the one instance. When the run ends, the object of
  // an instance still registered goes with it.
  struct Registration {
    T* instance = nullptr;
    engine::NodeRef node;
    void hold(T* t) {
      instance = t;
      node = t->node();
    }
    void forget() {
      instance = nullptr;
      node = {};
    }
    ~Registration() { engine::Node::destroyNow(node.get()); }
  };
  static Registration& registration() { return GameRun::current().get<Registration>(); }
};
