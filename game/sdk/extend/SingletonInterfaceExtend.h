#pragma once
// Builds a manager's platform implementation by class name: "Zt." + tag +
// "Android" (or "Pc" when the configuration selects the desktop variants).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/sdk/extend/PlatformService.h"

namespace Zt::Extend {

enum class Platform { Android, Pc };

class SingletonInterfaceExtend {
 public:
  using Factory = std::function<std::unique_ptr<PlatformService>()>;

  // Creates the implementation of `tag` for the selected platform, runs its
  // init() and stores it in mInterface when it is a V. Leaves mInterface
  // empty (with an error line) when no class of that name exists.
  template <class V, class Single>
  static void AssemblyCreate(Single* single, const std::string& tag, std::unique_ptr<V>& mInterface) {
    auto made = Create(tag);
    if (!made) return;
    if (auto* v = dynamic_cast<V*>(made.get())) {
      made.release();
      mInterface.reset(v);
    } else {
      engine::log::error("AssemblyCreate: class of " + tag + " is not its service base");
    }
  }

  // The class registry: name ("Zt.ADAndroid") to constructor.
  static void Register(const std::string& className, Factory factory);
  static bool IsRegistered(const std::string& className);
  static std::vector<std::string> RegisteredNames();

  // The configured platform of the implementations made by name.
  static void SetPlatform(Platform p);
  static Platform GetPlatform();
  // "android" / "pc" in any case (configuration values); false otherwise.
  static bool ParsePlatform(const std::string& text, Platform* out);

 private:
  static std::unique_ptr<PlatformService> Create(const std::string& tag);
};

}  // namespace Zt::Extend
