/*
 * Builds a service's platform object from a class name. Create joins the tag with the current
 * run's platform, looks the name up in the registry, calls the factory found there and runs init()
 * before handing the object over. The platform belongs to the run, while the registry is a static
 * that lasts for the whole process, so a class added by Register stays available to later runs.
 */
#include "game/sdk/extend/SingletonInterfaceExtend.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "game/core/GameRun.h"
#include "game/sdk/ad/ADAndroid.h"
#include "game/sdk/ad/ADPc.h"
#include "game/sdk/core/CoreAndroid.h"
#include "game/sdk/netcash/NetCashAndroid.h"
#include "game/sdk/pay/PayBase.h"
#include "game/sdk/social/SocialAndroid.h"
#include "game/sdk/tj/TjAndroid.h"
#include "game/sdk/xyx/XyxBase.h"

namespace Zt::Extend {

namespace {
// The platform this run builds the managers' implementations for.
struct PlatformChoice {
  Platform platform = Platform::Android;
};
Platform& platform() { return GameRun::current().get<PlatformChoice>().platform; }

template <class T>
SingletonInterfaceExtend::Factory make() {
  return [] { return std::unique_ptr<PlatformService>(new T()); };
}

// Every platform class the managers can be built with, by its full name.
std::map<std::string, SingletonInterfaceExtend::Factory>& registry() {
  // Filled on the first call, so a Register that runs during static initialisation still finds a
  // constructed map.
  static std::map<std::string, SingletonInterfaceExtend::Factory> r = {
      {"Zt.ADAndroid", make<ADAndroid>()},         {"Zt.ADPc", make<ADPc>()},
      {"Zt.CoreAndroid", make<CoreAndroid>()},     {"Zt.CorePc", make<CorePc>()},
      {"Zt.NetCashAndroid", make<NetCashAndroid>()}, {"Zt.NetCashPc", make<NetCashPc>()},
      {"Zt.PayAndroid", make<PayAndroid>()},       {"Zt.PayPc", make<PayPc>()},
      {"Zt.SocialAndroid", make<SocialAndroid>()}, {"Zt.SocialPc", make<SocialPc>()},
      {"Zt.TjAndroid", make<TjAndroid>()},         {"Zt.TjPc", make<TjPc>()},
      {"Zt.XyxAndroid", make<XyxAndroid>()},       {"Zt.XyxPc", make<XyxPc>()},
  };
  return r;
}
}  // namespace

void SingletonInterfaceExtend::Register(const std::string& className, Factory factory) {
  // Assignment replaces an existing entry, so registering "Zt.ADPc" again changes what later
  // Create calls build.
  registry()[className] = std::move(factory);
}

bool SingletonInterfaceExtend::IsRegistered(const std::string& className) { return registry().count(className) > 0; }

std::vector<std::string> SingletonInterfaceExtend::RegisteredNames() {
  std::vector<std::string> names;
  for (auto& [name, f] : registry()) names.push_back(name);
  return names;
}

void SingletonInterfaceExtend::SetPlatform(Platform p) { platform() = p; }
Platform SingletonInterfaceExtend::GetPlatform() { return platform(); }

// *out is left untouched when the text matches neither name.
bool SingletonInterfaceExtend::ParsePlatform(const std::string& text, Platform* out) {
  std::string t = text;
  // The unsigned char parameter matters: tolower is undefined for the negative values a signed
  // char can hold.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (t == "android") *out = Platform::Android;
  else if (t == "pc") *out = Platform::Pc;
  else return false;
  return true;
}

std::unique_ptr<PlatformService> SingletonInterfaceExtend::Create(const std::string& tag) {
  bool android = platform() == Platform::Android;
  engine::log::info(android ? "AssemblyCreate platform=ANDROID" : "AssemblyCreate platform=PC");
  // Tag "Pay" becomes "Zt.PayAndroid" or "Zt.PayPc"; the case must match the registry key.
  std::string name = "Zt." + tag + (android ? "Android" : "Pc");
  auto it = registry().find(name);
  if (it == registry().end()) {
    engine::log::error("AssemblyCreate: no class named " + name);
    return nullptr;
  }
  auto made = it->second();
  made->init();
  return made;
}

}  // namespace Zt::Extend
