#pragma once
// The withdrawal configuration held by the player record. The cash account
// service fills the server's tier lists; the configuration tables fill the
// local tiers at every start.
#include <vector>

#include "game/core/LocalAmountList.h"

struct TXConfigsInfo {
  // Local target tiers shown below the server's tiers (from the table asset,
  // never from the store).
  std::vector<LocalAmountList> LocalAmountLists;
};
