/*
 * Turns each ad operation into one named call on the native bridge. Arguments travel as a
 * positional list and the template argument names the type read back, so method name, order and
 * type must all match the native side.
 */
#include "game/sdk/ad/ADAndroid.h"

#include "game/sdk/AndroidBridge.h"

namespace Zt {

namespace {
// The bridge is looked up again for each call, so no pointer to it is kept here.
AndroidBridge& bridge() { return *AndroidBridge::Instance(); }
}  // namespace

void ADAndroid::OpenAd(const std::string& adName) { bridge().CallFun("openAd", {adName}); }

void ADAndroid::OpenAd(const std::string& adName, int width, int height, int x, int y) {
  // The same bridge method as OpenYsAd below, told apart only by the argument list: five values
  // here, while OpenYsAd adds a sixth, 1.
  bridge().CallFun("openYsAd", {adName, width, height, x, y});
}

void ADAndroid::OpenYsAd(const std::string& adName, int width, int height, int x, int y) {
  bridge().CallFun("openYsAd", {adName, width, height, x, y, 1});
}

void ADAndroid::CloseAd(const std::string& adName) { bridge().CallFun("closeAd", {adName}); }

bool ADAndroid::IsAdReady(const std::string& adName) { return bridge().CallFun<bool>("isAdReady", {adName}); }

bool ADAndroid::IsAdBeOpenInLevel(const std::string& adName, int level) {
  return bridge().CallFun<bool>("isAdBeOpenInLevel", {adName, level});
}

std::string ADAndroid::GetAdPositionParam(const std::string& adName, const std::string& param) {
  return bridge().CallFun<std::string>("getAdPositionParam", {adName, param});
}

bool ADAndroid::IsAdTypeExist(const std::string& adName) {
  return bridge().CallFun<bool>("isAdTypeExist", {adName});
}

int ADAndroid::GetVideoLimitOpenNum() { return bridge().CallFun<int>("getVideoLimitOpenNum"); }

}  // namespace Zt
