#pragma once
// Plain singletons of the SDK layer (the bridge): created on first use under a
// lock, with OnSingletonInit run right after construction.
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Log.h"
#include "game/core/GameRun.h"

namespace Zt::Extend {

class ISingleton {
 public:
  virtual ~ISingleton() = default;
  virtual void OnSingletonInit() = 0;
};

class SingletonCreator {
 public:
  // Builds T with its public parameterless constructor and runs its
  // OnSingletonInit. Without such a constructor: logs and answers null.
  template <class T>
  static std::unique_ptr<T> CreateSingleton() {
    if constexpr (std::is_default_constructible_v<T>) {
      auto t = std::make_unique<T>();
      t->OnSingletonInit();
      return t;
    } else {
      engine::log::info(std::string("Non-Public Constructor() not found! in ") + T::SingletonName);
      return nullptr;
    }
  }
};

// T derives from Singleton<T>; OnSingletonInit is empty by default. The
// instance is held by the current run (GameRun) and dies with it. An
// exception from OnSingletonInit leaves the instance unmade, so the next
// Instance() tries again.
template <class T>
class Singleton : public ISingleton {
 public:
  static T* Instance() {
    std::lock_guard lock(mLock);
    return GameRun::current().obtain<T>([] {
      std::unique_ptr<T> made = SingletonCreator::CreateSingleton<T>();
      if (!made) {
        engine::log::info("new Instance()");
        if constexpr (std::is_default_constructible_v<T>) made = std::make_unique<T>();
      }
      return std::shared_ptr<T>(std::move(made));
    });
  }
  static void Dispose() {
    std::lock_guard lock(mLock);
    GameRun::current().drop<T>();
  }
  virtual void init() {}
  void OnSingletonInit() override {}

 protected:
  Singleton() = default;

 private:
  static inline std::recursive_mutex mLock;  // guards creation only; the instance is the run's
};

}  // namespace Zt::Extend
