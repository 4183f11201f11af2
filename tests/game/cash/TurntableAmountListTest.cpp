/*
 * Checks that a TurntableAmountList survives the trip to JSON and back under its stored key names,
 * and that text which cannot be one yields no value.
 */
#include "game/cash/TurntableAmountList.h"

#include <gtest/gtest.h>

#include "engine/codec/Json.h"

TEST(TurntableAmountList, StoredShapeRoundTrips) {
  TurntableAmountList list;
  list.TurntableAmounts = {{"200", "2026-12-18 10:00:00"}, {"500", "2026-12-18 10:05:00"}};
  auto j = nlohmann::json::parse(list.ToJson());
  EXPECT_EQ(j["TurntableAmounts"][1]["amount"], "500");
  EXPECT_EQ(j["TurntableAmounts"][0]["InsTime"], "2026-12-18 10:00:00");
  EXPECT_EQ(TurntableAmountList::FromJson(list.ToJson()), list);
  EXPECT_EQ(TurntableAmountList::FromJson(R"({"TurntableAmounts":[{}]})")->TurntableAmounts[0],
            (TurntableAmount{"0.3", ""}));
}

TEST(TurntableAmountList, DamagedTextIsReported) {
  // No text, cut-off JSON, and valid JSON whose root is not an object.
  for (const char* bad : {"", "{", "[]", "\"x\""}) {
    EXPECT_FALSE(TurntableAmountList::FromJson(bad).has_value()) << bad;
  }
}
