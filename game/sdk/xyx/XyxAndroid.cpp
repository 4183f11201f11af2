/*
 * Passes the cross-promotion calls to the Android bridge by method name and turns the SDK's JSON
 * text into item lists. A load answers at once from stored text, or registers a callback with the
 * manager and sends a request. When the answer comes, the text is read again and handed to the
 * manager through reStart. The sample resource stands in when that answer reports no data, and is
 * the desktop variant's only source.
 */
#include "engine/res/Resources.h"
#include "game/core/Debug_ger.h"
#include "game/sdk/AndroidBridge.h"
#include "game/sdk/xyx/XyxBase.h"
#include "game/sdk/xyx/XyxManager.h"

namespace Zt {

namespace {
AndroidBridge& bridge() { return *AndroidBridge::Instance(); }
constexpr const char* kSampleResource = "test";
constexpr const char* kRequestKind = "minivideo";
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

std::optional<Root> LoadSampleRoot() {
  auto text = engine::Resources::loadText(kSampleResource);
  if (!text) return std::nullopt;
  auto r = Root::FromJson(*text);
  if (!r) Debug_ger::LogError("XyxManager: the sample data \"test\" is not a JSON object");
  return r;
}

XyxItems XyxAndroid::LoadRemoteData() {
  std::string s = GetXyxConfigString();
  if (!s.empty()) {
    // Text that fails to parse also empties root, and no request follows: only empty text leads to
    // one.
    root = Root::FromJson(s);
    if (root) return root->data.nativeList;
    Debug_ger::LogError("XyxManager: the SDK's cross-promotion data is not a JSON object");
    return std::nullopt;
  }
  // Registered before the request goes out, so an answer that arrives during the request call
  // already finds it.
  if (auto* m = XyxManager::Instance()) m->GetXyxtInfo([this](bool ready) { OnInfo(ready); });
  RequestXyxConfig(kRequestKind);
  return std::nullopt;
}

void XyxAndroid::OnInfo(bool ready) {
  std::optional<Root> got;
  if (ready) {
    std::string s = GetXyxConfigString();
    Debug_ger::Log("XyxManager info = " + s);
    got = Root::FromJson(s);
  } else {
    // The sample takes the same path as SDK data: the manager restarts with it and becomes active.
    got = LoadSampleRoot();
  }
  auto* m = XyxManager::Instance();
  if (got) {
    root = got;
    if (m) {
      m->reStart(root->data.nativeList);
      m->setIsActive(true);
    }
    return;
  }
  if (auto sample = LoadSampleRoot()) root = sample;
  else Debug_ger::Log("XyxManager 没有互推数据。");
}

XyxItems XyxPc::LoadRemoteData() {
  auto r = LoadSampleRoot();
  if (!r) return std::nullopt;
  return r->data.nativeList;
}

}  // namespace Zt
