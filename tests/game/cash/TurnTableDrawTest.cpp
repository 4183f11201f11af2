// The wheel's odds by balance, the light's stopping rule, and the expiry of
// won amounts.
#include "game/cash/TurnTableDraw.h"

#include <gtest/gtest.h>

#include "game/cash/TurntableAmountList.h"

// The rows sit on both sides of the limits: up to 99 the reward is 200, from 301 to 400 it is 500,
// from 401 to 600 it is 700. From 100 to 300, and at 601, only sectors 1 and 5 remain and there is
// no reward.
TEST(TurnTableDraw, CandidatesAndRewardByBalance) {
  struct Case {
    int yuan;
    // Compared in order, since a draw picks a candidate by its index.
    std::vector<int> sectors;
    std::optional<int> reward;
  };
  const Case cases[] = {{0, {1, 5, 7, 3}, 200},   {50, {1, 5, 7, 3}, 200},  {99, {1, 5, 7, 3}, 200},
                        {100, {1, 5}, {}},         {150, {1, 5}, {}},        {300, {1, 5}, {}},
                        {301, {1, 5, 7, 3}, 500},  {400, {1, 5, 7, 3}, 500}, {401, {1, 5, 7, 3}, 700},
                        {600, {1, 5, 7, 3}, 700},  {601, {1, 5}, {}}};
  for (const Case& c : cases) {
    auto got = TurnTableDraw::ForBalance(c.yuan);
    EXPECT_EQ(got.sectors, c.sectors) << c.yuan;
    EXPECT_EQ(got.reward, c.reward) << c.yuan;
  }
}

TEST(TurnTableDraw, TheLightSlowsDownThreeBeforeTheDrawnSectorAfterTwoTurns) {
  for (auto [drawn, slow] : {std::pair{1, 4}, {7, 4}, {5, 2}, {3, 0}}) {
    // For 7, 5 and 3 the slow-down sector is the drawn one minus 3; sector 1 is paired with 4.
    EXPECT_EQ(TurnTableDraw::SlowDownSector(drawn), slow);
    TurnTableLight light(8, drawn);
    std::vector<float> steps;
    int slowAt = -1, turnsAtSlow = -1;
    // The limit turns a light that does not stop into a failed assertion instead of an endless
    // loop.
    for (int guard = 0; guard < 100; ++guard) {
      steps.push_back(light.Speedtime());
      // Read before and after the step to catch the single advance on which slowing begins.
      const bool wasSlowing = light.DuceSpeed();
      const bool stopped = light.Advance();
      if (!wasSlowing && light.DuceSpeed()) {
        slowAt = light.sector();
        turnsAtSlow = light.TurnsNum();
      }
      if (stopped) break;
    }
    ASSERT_TRUE(light.stopTurn()) << drawn;
    EXPECT_EQ(light.sector(), drawn);
    EXPECT_EQ(slowAt, slow) << drawn;
    EXPECT_GE(turnsAtSlow, 2) << drawn;
    // Fast at first: 0.5, 0.4, 0.3, 0.2, then 0.1 until the slow-down.
    ASSERT_GE(steps.size(), 6u);
    // The wait shrinks from 0.5 to 0.1 over five steps, and the sixth shows it staying there.
    for (std::size_t k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(steps[k], 0.5f - 0.1f * float(k)) << k;
    EXPECT_FLOAT_EQ(steps[5], 0.1f);
    // The last steps grow by 0.1 s each.
    const std::size_t n = steps.size();
    EXPECT_FLOAT_EQ(steps[n - 1] - steps[n - 2], 0.1f) << drawn;
  }
}

TEST(TurntableAmountList, ExactlyTheExpiredAmountsAreDropped) {
  const auto now = engine::DateTime::fromParts(2026, 12, 23, 12, 0, 0);
  auto at = [&](double minutesAgo) { return now.addSeconds(-minutesAgo * 60).toText(); };
  TurntableAmountList list;
  list.TurntableAmounts = {{"200", at(15)}, {"500", at(2)}, {"700", at(12)}, {"200", at(9.9)}, {"200", "garbled"}};
  // Dropped are the ones aged 15 and 12 minutes and the unreadable time. The entry aged 9.9
  // minutes has six seconds left and stays; the survivors keep their order.
  EXPECT_EQ(list.DropExpired(now), 3);
  ASSERT_EQ(list.TurntableAmounts.size(), 2u);
  EXPECT_EQ(list.TurntableAmounts[0].amount, "500");
  EXPECT_EQ(list.TurntableAmounts[1].InsTime, at(9.9));
  EXPECT_EQ(list.TurntableAmounts[0].TimeLeft(now), "08:00");
  // The limit is inclusive: at exactly 10 minutes an amount has expired.
  EXPECT_TRUE((TurntableAmount{"200", at(10)}).Expired(now));
}
