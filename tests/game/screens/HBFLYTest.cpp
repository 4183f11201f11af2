// The flight of red packets to the balance: burst sizes, reuse of the
// images, the end on the balance digits, and the per-image action.
#include "game/screens/HBFLY.h"

#include <gtest/gtest.h>

#include "RewardFixture.h"

namespace {

// Each test starts a burst with HbFly, lets game time run through advance and reads the outcome
// from the children of the HBFLY node. The child count is the number of images made so far, and
// the active children are the ones still flying. An image that has landed is hidden but keeps its
// place, so the end point can be checked afterwards.
class HBFLYTest : public testsupport::RewardFixture {
 protected:
  HBFLY* fly() { return HBFLY::This(); }
  int flying() {
    int n = 0;
    for (const auto& c : fly()->node()->children()) n += c->activeSelf();
    return n;
  }
};

TEST_F(HBFLYTest, TheFirstBurstMakesTenToFourteenImagesAndLaterBurstsFlyThemAll) {
  ASSERT_NE(fly(), nullptr);
  ASSERT_EQ(fly()->node()->childCount(), 0);
  fly()->HbFly(nullptr, nullptr);
  const int first = fly()->node()->childCount();
  EXPECT_GE(first, HBFLY::kFewest);
  EXPECT_LE(first, HBFLY::kMost);
  EXPECT_EQ(flying(), first);
  advance(1.2);
  EXPECT_EQ(flying(), 0) << "every image hides as it arrives";
  // Later bursts never shrink the effect and never go above the largest draw.
  int largest = first;
  for (int i = 0; i < 12; ++i) {
    fly()->HbFly(nullptr, nullptr);
    // Landed images remain as children and fly again, so the count rises when a draw needs more
    // than are at hand and otherwise stays.
    const int now = fly()->node()->childCount();
    EXPECT_GE(now, largest);
    EXPECT_LE(now, HBFLY::kMost);
    EXPECT_EQ(flying(), now) << "every image flies";
    largest = now;
    advance(1.2);
  }
}

TEST_F(HBFLYTest, WithoutATargetTheImagesEndOnTheBalanceAndTheActionRunsOncePerImage) {
  ASSERT_NE(fly()->EndPos, nullptr);
  int arrived = 0;
  fly()->HbFly(nullptr, [&] { ++arrived; });
  const int n = fly()->node()->childCount();
  advance(0.29);
  EXPECT_EQ(arrived, 0);
  advance(0.2);
  EXPECT_EQ(arrived, 0) << "the flight takes 0.8 s after the 0.3 s burst";
  const engine::Vec3 end = fly()->EndPos->position();
  // 0.29 + 0.2 + 0.62 = 1.11 s, just past the 0.3 + 0.8 = 1.1 s at which the last image lands.
  advance(0.62);
  EXPECT_EQ(arrived, n);
  for (const auto& c : fly()->node()->children()) {
    EXPECT_NEAR(c->position().x, end.x, 1e-3);
    EXPECT_NEAR(c->position().y, end.y, 1e-3);
  }
}

TEST_F(HBFLYTest, AnotherTargetIsTakenWhenGiven) {
  engine::Node* target = top()->TimeHbBtn->node();
  fly()->HbFly(target, nullptr);
  advance(1.2);
  for (const auto& c : fly()->node()->children()) EXPECT_NEAR(c->position().x, target->position().x, 1e-3);
}

}  // namespace
