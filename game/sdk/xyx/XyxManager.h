#pragma once
// The SDK's cross-promotion manager (object "XyxManager"): the promoted
// items split into the "adlist" (icon items) and "videolist" distributions,
// the show and click reports, and the single pending "info ready" callback.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/sdk/extend/MonoSingleton.h"
#include "game/sdk/xyx/PushDistribute.h"
#include "game/sdk/xyx/XyxBase.h"

namespace Zt {

class XyxManager : public Extend::MonoSingleton<XyxManager, XyxBase> {
 public:
  static constexpr const char* ClassName = "XyxManager";
  static constexpr const char* IconListKey = "adlist";
  static constexpr const char* VideoListKey = "videolist";
  using XyxInfoCallback = std::function<void(bool)>;

  void init() override;
  void LoadRemoteData();
  void reStart(std::vector<NativeListItem> list);

  int GetEnablePushIndex(const std::string& key);
  // The item at a position of a list; nullptr for an unknown list or position.
  const NativeListItem* GetPushData(int index, const std::string& key) const;
  void PushToEnablePushData(int index, const std::string& key);
  bool IsHavePushItemByKey(const std::string& key) const;
  bool IsHaveIconPushItem() const { return IsHavePushItemByKey(IconListKey); }
  bool IsHaveHotPushItem() const { return IsHavePushItemByKey(VideoListKey); }
  static std::string GetItemUrl(const NativeListItem& item);

  void Exposure(const std::string& linkUrl, const std::string& adShowUrl) { Iface().Exposure(linkUrl, adShowUrl); }
  void XyxAdClickExposure(bool isClicked, const std::string& adId) { Iface().XyxAdClickExposure(isClicked, adId); }
  void handleClick(const NativeListItem& item) { XyxAdClickExposure(true, item.id); }
  void OpenMiniProgram(const std::string& userName, const std::string& path) {
    Iface().OpenMiniProgram(userName, path);
  }
  void DownloadApp(const std::string& url) { Iface().DownloadApp(url); }

  void GetXyxtInfo(XyxInfoCallback callback) { getXyxInfoCallFun = std::move(callback); }
  void GetPushInfoCallBack(const std::string& result);
  bool ReceiveMessage(const std::string& method, const std::string& message) override;

  bool getIsActive() const { return isActive; }
  void setIsActive(bool active) { isActive = active; }

  // Bumped by every reStart: positions held from an earlier list are not
  // this list's, and items without one may try the new list.
  int restarts = 0;

  std::vector<NativeListItem> pushList;
  std::map<std::string, PushDistribute> pushDistributeDt;
  bool isActive = false;
  XyxInfoCallback getXyxInfoCallFun;
};

}  // namespace Zt
