#pragma once
// Cross-promotion operations of the SDK: show and click reports, pages and
// the item data. Nothing by default (no items).
#include <optional>
#include <string>
#include <vector>

#include "game/sdk/extend/PlatformService.h"
#include "game/sdk/xyx/XyxRecords.h"

namespace Zt {

using XyxItems = std::optional<std::vector<NativeListItem>>;

class XyxBase : public Extend::PlatformService {
 public:
  virtual void Exposure(const std::string& linkUrl, const std::string& adShowUrl) {}
  virtual void XyxAdClickExposure(bool isClicked, const std::string& adId) {}
  virtual void OpenMiniProgram(const std::string& userName, const std::string& path) {}
  virtual void DownloadApp(const std::string& url) {}
  virtual std::string GetXyxConfigString() { return ""; }
  virtual void RequestXyxConfig(const std::string& kind) {}
  // The items known now; nothing when there are none (yet).
  virtual XyxItems LoadRemoteData() { return std::nullopt; }
};

class XyxAndroid : public XyxBase {
 public:
  void Exposure(const std::string& linkUrl, const std::string& adShowUrl) override;
  void XyxAdClickExposure(bool isClicked, const std::string& adId) override;
  void OpenMiniProgram(const std::string& userName, const std::string& path) override;
  void DownloadApp(const std::string& url) override;
  std::string GetXyxConfigString() override;
  void RequestXyxConfig(const std::string& kind) override;
  // The SDK's stored data; when it has none yet, asks for it ("minivideo")
  // and answers nothing: the answer restarts the manager's lists later.
  XyxItems LoadRemoteData() override;

  // The data last read (from the SDK or the sample resource).
  std::optional<Root> root;

 private:
  void OnInfo(bool ready);
};

// The desktop variant: the sample items of the resource "test".
class XyxPc : public XyxBase {
 public:
  XyxItems LoadRemoteData() override;
};

// The sample data of the resource "test", or nothing when it is missing or
// malformed (logged).
std::optional<Root> LoadSampleRoot();

}  // namespace Zt
