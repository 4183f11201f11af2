#pragma once
// The SDK's cross-promotion manager (object "XyxManager"): show and click
// reports, pages, and the single pending "info ready" callback.
#include <functional>
#include <string>

#include "game/sdk/extend/MonoSingleton.h"
#include "game/sdk/xyx/XyxBase.h"

namespace Zt {

class XyxManager : public Extend::MonoSingleton<XyxManager, XyxBase> {
 public:
  static constexpr const char* ClassName = "XyxManager";
  void init() override;

  void Exposure(const std::string& linkUrl, const std::string& adShowUrl) { Iface().Exposure(linkUrl, adShowUrl); }
  void XyxAdClickExposure(bool isClicked, const std::string& adId) { Iface().XyxAdClickExposure(isClicked, adId); }
  void OpenMiniProgram(const std::string& userName, const std::string& path) {
    Iface().OpenMiniProgram(userName, path);
  }
  void DownloadApp(const std::string& url) { Iface().DownloadApp(url); }
  std::string GetXyxConfigString() { return Iface().GetXyxConfigString(); }
  // Asks the SDK for the data; the answer comes as GetPushInfoCallBack.
  void RequestXyxConfig(const std::string& kind, std::function<void(bool)> callback);

  void GetPushInfoCallBack(const std::string& result);
  bool ReceiveMessage(const std::string& method, const std::string& message) override;

  std::function<void(bool)> pushInfoCallFun;
};

}  // namespace Zt
