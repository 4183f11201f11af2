#pragma once
// Managers of the SDK services live as named scene objects: the object named
// after the manager class ("ADManager") receives the service's messages.
// T is the manager, V its platform base (Zt::<Tag>Base). The instance and the
// "quitting" flag belong to the current run (GameRun): a new run starts with
// neither, and the run's end destroys the manager's object if it lives.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/core/GameRun.h"
#include "game/sdk/MessageReceiver.h"
#include "game/sdk/extend/PlatformService.h"
#include "game/sdk/extend/SingletonInterfaceExtend.h"

namespace Zt::Extend {

// Marks a path in the scene hierarchy for a manager; no manager carries one
// and the creation below does not read it.
struct MonoSingletonPath {
  std::string PathInHierarchy;
};

template <class T, class V>
class MonoSingleton : public engine::Component, public SingletonInterface<V>, public MessageReceiver {
 public:
  // T declares `static constexpr const char* ClassName = "ADManager";`.
  static T* Instance() {
    Registration& r = registration();
    if (r.applicationIsQuitting) return nullptr;
    if (!r.instance) {
      std::vector<T*> found;
      for (auto& root : engine::World::roots()) {
        if (!root->destroyed()) root->getComponentsInChildren<T>(found, false);
      }
      if (found.size() > 1) {
        engine::log::error("More than 1!");
        r.hold(found.front());
        return r.instance;
      }
      if (found.size() == 1) {
        r.hold(found.front());
        return r.instance;
      }
      std::string name = T::ClassName;
      engine::log::info("Instance Name: " + name);
      engine::Node* holder = engine::World::find(name);
      if (!holder) holder = engine::Node::create(name);
      T* made = holder->addComponent<T>();
      r.hold(made);
      std::string tag = name;
      if (auto at = tag.find("Manager"); at != std::string::npos) tag.erase(at, 7);
      made->mTag = tag;
      SingletonInterfaceExtend::AssemblyCreate<V>(made, tag, made->mInterface);
      made->init();
      if (holder->parent()) {
        engine::log::warning(name + " is not a root object; it will not survive a scene change");
      } else {
        holder->dontDestroyOnLoad();
      }
    }
    return r.instance;
  }

  void onDestroy() override {
    engine::log::info("OnDestroy~~~~~~~");
    GameRun* run = GameRun::active();
    if (Registration* r = run ? run->find<Registration>() : nullptr) {
      r->applicationIsQuitting = true;
      if (r->instance == this) r->forget();
    }
  }

  // The manager when this run has made it and it was not destroyed since;
  // never makes one.
  static T* Existing() {
    GameRun* run = GameRun::active();
    Registration* r = run ? run->find<Registration>() : nullptr;
    return r && !r->applicationIsQuitting ? r->instance : nullptr;
  }

  const std::string& Tag() const { return mTag; }
  V* Interface() const { return mInterface.get(); }

  std::string mTag;
  std::unique_ptr<V> mInterface;
  // Set when the manager's object was destroyed in this run; Instance()
  // then answers null until the run ends.
  static bool applicationIsQuitting() {
    GameRun* run = GameRun::active();
    Registration* r = run ? run->find<Registration>() : nullptr;
    return r && r->applicationIsQuitting;
  }

 protected:
  // The platform implementation, or the base's harmless defaults when none
  // was built (a manager found in the scene instead of made).
  V& Iface() {
    if (mInterface) return *mInterface;
    static V defaults;
    return defaults;
  }

 private:
  // The run's record of the manager.
  struct Registration {
    T* instance = nullptr;
    engine::NodeRef node;
    bool applicationIsQuitting = false;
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

}  // namespace Zt::Extend
