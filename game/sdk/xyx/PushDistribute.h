#pragma once
// The items of one cross-promotion list ("adlist" or "videolist") and which
// of their positions are free to be shown. Picks go in arrival order while
// enCount lasts, then at random among the free positions.
#include <vector>

#include "game/sdk/xyx/XyxRecords.h"

namespace Zt {

class PushDistribute {
 public:
  std::vector<NativeListItem> xyxItems;
  std::vector<int> enablePushList;    // free to be shown
  std::vector<int> unEnablePushList;  // on show
  int enCount = 0;                    // picks still taken in order

  // A free position moved to unEnablePushList, or -1 when none is free.
  int Pick();
  // Frees a position on show. A position that is not on show (already freed,
  // or held from an earlier list) changes nothing.
  void Release(int index);
  // The item at a position, or nullptr when there is none.
  const NativeListItem* Item(int index) const;
};

}  // namespace Zt
