/*
 * Splits the promoted items into an icon and a video distribution and hands out positions from
 * them. Each load sends its items, or an empty list when there are none yet, through reStart,
 * which rebuilds both distributions. Callers take a position by key, read its item and give the
 * position back under the same key. The SDK's later answer enters through ReceiveMessage and runs
 * the stored callback.
 */
#include "game/sdk/xyx/XyxManager.h"

#include "game/sdk/WireMessages.h"

namespace Zt {

void XyxManager::init() {
  if (!mInterface) {
    mInterface = std::make_unique<XyxAndroid>();
    mInterface->init();
  }
  LoadRemoteData();
}

void XyxManager::LoadRemoteData() {
  pushList = Iface().LoadRemoteData().value_or(std::vector<NativeListItem>{});
  reStart(pushList);
}

void XyxManager::reStart(std::vector<NativeListItem> list) {
  pushList = std::move(list);
  pushDistributeDt.clear();
  // Counted before the empty check, so positions from the old list go stale even when nothing
  // replaces it.
  ++restarts;
  if (pushList.empty()) return;
  PushDistribute icons, videos;
  for (const auto& item : pushList) {
    PushDistribute& d = item.IsIcon() ? icons : videos;
    // The position counts within the item's own distribution, not in pushList: icon, video, icon
    // gives the icons 0 and 1 and the video 0.
    d.enablePushList.push_back(int(d.xyxItems.size()));
    d.xyxItems.push_back(item);
  }
  icons.enCount = int(icons.xyxItems.size());
  videos.enCount = int(videos.xyxItems.size());
  // A kind without items gets no entry, so looking up its key answers -1 or nullptr.
  if (!icons.xyxItems.empty()) pushDistributeDt[IconListKey] = std::move(icons);
  if (!videos.xyxItems.empty()) pushDistributeDt[VideoListKey] = std::move(videos);
}

int XyxManager::GetEnablePushIndex(const std::string& key) {
  auto it = pushDistributeDt.find(key);
  return it == pushDistributeDt.end() ? -1 : it->second.Pick();
}

const NativeListItem* XyxManager::GetPushData(int index, const std::string& key) const {
  auto it = pushDistributeDt.find(key);
  return it == pushDistributeDt.end() ? nullptr : it->second.Item(index);
}

void XyxManager::PushToEnablePushData(int index, const std::string& key) {
  if (auto it = pushDistributeDt.find(key); it != pushDistributeDt.end()) it->second.Release(index);
}

bool XyxManager::IsHavePushItemByKey(const std::string& key) const {
  if (pushList.empty() || (key != IconListKey && key != VideoListKey)) return false;
  auto it = pushDistributeDt.find(key);
  return it != pushDistributeDt.end() && !it->second.xyxItems.empty();
}

std::string XyxManager::GetItemUrl(const NativeListItem& item) { return item.IsIcon() ? item.icon : item.video; }

void XyxManager::GetPushInfoCallBack(const std::string& result) {
  if (getXyxInfoCallFun) getXyxInfoCallFun(Wire::IsTrueFlag(result));
}

bool XyxManager::ReceiveMessage(const std::string& method, const std::string& message) {
  if (method != "GetPushInfoCallBack") return false;
  GetPushInfoCallBack(message);
  return true;
}

}  // namespace Zt
