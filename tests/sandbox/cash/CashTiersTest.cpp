/*
 * Loads the shipped ladder and checks that its amounts and the passes they need rise tier by tier,
 * then feeds broken ladders to the parser, which must give no result and a reason.
 */
#include "sandbox/cash/CashTiers.h"

#include <gtest/gtest.h>

using sandbox::CashTiers;

TEST(CashTiers, TheShippedLadderGrowsFromThirtyFenToThreeHundredYuan) {
  std::string error;
  auto tiers = CashTiers::Load(CashTiers::DefaultFile(), &error);
  ASSERT_TRUE(tiers) << error;
  std::vector<std::string> amounts;
  for (const auto& t : tiers->conditionList) amounts.push_back(t.amount);
  EXPECT_EQ(amounts, (std::vector<std::string>{"0.30", "1.00", "5.00", "20.00", "100.00", "300.00"}));
  int lastPass = 0;
  for (const auto& t : tiers->conditionList) {
    // Stays 0 for a tier without a "pass" requirement, which then fails the check below.
    int pass = 0;
    for (const auto& r : t.requirements) if (r.type == "pass") pass = r.need;
    EXPECT_GT(pass, lastPass) << t.amount;
    lastPass = pass;
  }
  EXPECT_LE(tiers->conditionList[0].requirements[0].need, 5);  // reachable after a few levels
  EXPECT_EQ(tiers->conditionList[1].grade, 2);
  EXPECT_EQ(tiers->sevenList.at(0).type, "seven");
}

// In order: text that is no JSON, an id used twice, a tier without an id, and an amount that is no
// number.
TEST(CashTiers, BrokenLaddersAreRejectedWithAReason) {
  const char* broken[] = {
      "not json",
      R"({"conditionList":[{"id":1,"amount":"1.00"},{"id":1,"amount":"2.00"}]})",
      R"({"conditionList":[{"amount":"1.00"}]})",
      R"({"conditionList":[{"id":1,"amount":"ten"}]})",
  };
  for (const char* text : broken) {
    std::string error;
    EXPECT_FALSE(CashTiers::FromJson(text, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}
