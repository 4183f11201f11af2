/*
 * Hands out list positions and takes them back: Pick moves one from the free list to the list on
 * show, and Release returns it to the free list's end.
 */
#include "game/sdk/xyx/PushDistribute.h"

#include <algorithm>
#include <random>

#include "game/core/GameRandom.h"

namespace Zt {

namespace {
std::mt19937& rng() { return GameRandom::Engine(GameRandom::Stream::Promotion); }
}  // namespace

int PushDistribute::Pick() {
  if (enablePushList.empty()) return -1;
  // With enCount at 2, two picks lower it to 1 and 0 and take the front; the third makes it -1,
  // where it stays, and picks turn random.
  if (enCount >= 0) --enCount;
  size_t at = 0;
  if (enCount < 0 && enablePushList.size() > 1) {
    // The last free entry is the one released most recently: it waits a turn.
    std::uniform_int_distribution<size_t> among(0, enablePushList.size() - 2);
    at = among(rng());
  }
  int index = enablePushList[at];
  enablePushList.erase(enablePushList.begin() + long(at));
  unEnablePushList.push_back(index);
  return index;
}

void PushDistribute::Release(int index) {
  auto it = std::find(unEnablePushList.begin(), unEnablePushList.end(), index);
  if (it == unEnablePushList.end()) return;
  unEnablePushList.erase(it);
  enablePushList.push_back(index);
}

const NativeListItem* PushDistribute::Item(int index) const {
  if (index < 0 || index >= int(xyxItems.size())) return nullptr;
  return &xyxItems[size_t(index)];
}

}  // namespace Zt
