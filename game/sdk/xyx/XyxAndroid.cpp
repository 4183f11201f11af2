#include "game/sdk/AndroidBridge.h"
#include "game/sdk/xyx/XyxBase.h"

namespace Zt {

namespace {
AndroidBridge& bridge() { return *AndroidBridge::Instance(); }
}  // namespace

void XyxAndroid::Exposure(const std::string& linkUrl, const std::string& adShowUrl) {
  bridge().CallFun("exposure", {linkUrl, adShowUrl});
}

void XyxAndroid::XyxAdClickExposure(bool isClicked, const std::string& adId) {
  bridge().CallFun("xyxAdClickExposure", {isClicked, adId});
}

void XyxAndroid::OpenMiniProgram(const std::string& userName, const std::string& path) {
  bridge().CallFun("openMiniProgram", {userName, path});
}

void XyxAndroid::DownloadApp(const std::string& url) { bridge().CallFun("downloadApp", {url}); }

std::string XyxAndroid::GetXyxConfigString() { return bridge().CallFun<std::string>("getXyxConfigString"); }

void XyxAndroid::RequestXyxConfig(const std::string& kind) { bridge().CallFun("requestXyxConfig", {kind}); }

}  // namespace Zt
