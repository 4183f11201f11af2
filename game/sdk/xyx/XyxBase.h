#pragma once
// Cross-promotion reports and pages of the SDK: platform operations, nothing
// by default. The item data itself (config text and its loading) belongs to
// the cross-promotion items.
#include <string>

#include "game/sdk/extend/PlatformService.h"

namespace Zt {

class XyxBase : public Extend::PlatformService {
 public:
  virtual void Exposure(const std::string& linkUrl, const std::string& adShowUrl) {}
  virtual void XyxAdClickExposure(bool isClicked, const std::string& adId) {}
  virtual void OpenMiniProgram(const std::string& userName, const std::string& path) {}
  virtual void DownloadApp(const std::string& url) {}
  virtual std::string GetXyxConfigString() { return ""; }
  virtual void RequestXyxConfig(const std::string& kind) {}
};

class XyxAndroid : public XyxBase {
 public:
  void Exposure(const std::string& linkUrl, const std::string& adShowUrl) override;
  void XyxAdClickExposure(bool isClicked, const std::string& adId) override;
  void OpenMiniProgram(const std::string& userName, const std::string& path) override;
  void DownloadApp(const std::string& url) override;
  std::string GetXyxConfigString() override;
  void RequestXyxConfig(const std::string& kind) override;
};

class XyxPc : public XyxBase {};

}  // namespace Zt
