#pragma once
// The one way into the native SDK: named static methods of the Java class
// "com.tessera.game.AndroidBridge", called with positional typed arguments.
// Without the class, calls go to the current activity's instance methods.
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "game/sdk/NativeSide.h"
#include "game/sdk/extend/Singleton.h"

namespace Zt {

class AndroidBridge : public Extend::Singleton<AndroidBridge> {
 public:
  static constexpr const char* SingletonName = "Zt.AndroidBridge";
  static constexpr const char* BridgeClassName = "com.tessera.game.AndroidBridge";

  // Finds the bridge class and the current activity on the installed native
  // side (SdkMessages::SetNativeSide). Without an activity no call can be
  // made: that is logged as an error and every call answers its default.
  void OnSingletonInit() override;

  void CallFun(const std::string& funName) { Call(funName, {}, ResultKind::Void); }
  void CallFun(const std::string& funName, const BridgeArgs& args) { Call(funName, args, ResultKind::Void); }
  // R is bool, int or std::string.
  template <class R>
  R CallFun(const std::string& funName, const BridgeArgs& args = {}) {
    return As<R>(funName, Call(funName, args, KindOf<R>()));
  }

  void CallActivityFun(const std::string& funName) { CallActivity(funName, {}, ResultKind::Void); }
  void CallActivityFun(const std::string& funName, const BridgeArgs& args) {
    CallActivity(funName, args, ResultKind::Void);
  }
  template <class R>
  R CallActivityFun(const std::string& funName, const BridgeArgs& args = {}) {
    return As<R>(funName, CallActivity(funName, args, KindOf<R>()));
  }

  bool curActivity = false;         // the activity handle was obtained
  bool androidBridgeClass = false;  // the bridge class was found

 private:
  BridgeResult Call(const std::string& funName, const BridgeArgs& args, ResultKind kind);
  BridgeResult CallActivity(const std::string& funName, const BridgeArgs& args, ResultKind kind);

  template <class R>
  static constexpr ResultKind KindOf() {
    if constexpr (std::is_same_v<R, bool>) return ResultKind::Bool;
    else if constexpr (std::is_same_v<R, int>) return ResultKind::Int;
    else {
      static_assert(std::is_same_v<R, std::string>, "bridge results are bool, int or string");
      return ResultKind::String;
    }
  }
  template <class R>
  static R As(const std::string& funName, const BridgeResult& r) {
    if constexpr (std::is_same_v<R, bool>) {
      if (auto v = r.ifBool()) return *v;
    } else if constexpr (std::is_same_v<R, int>) {
      if (auto v = r.ifInt()) return *v;
    } else {
      if (auto v = r.ifString()) return *v;
    }
    if (!r.isVoid()) engine::log::error("AndroidBridge: " + funName + " answered another type");
    return R{};
  }
};

}  // namespace Zt
