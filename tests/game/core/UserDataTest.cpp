/*
 * Checks the player's stored fields and the reward formulas built on them against a scratch
 * preference store. The fields hold no values of their own: reading one asks the current store or
 * answers a default, and assigning one writes through. Tests therefore set up a case by assigning
 * fields, mostly the ticket balance, and then call a formula or look into the store directly. The
 * balance picks a tier from 0 to 3, and the tier picks the reward ranges and the cap.
 */
#include "game/core/UserData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/store/PrefStore.h"
#include "game/core/DataPrefabs.h"
#include "support/ScratchDir.h"

namespace {

class UserDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    engine::PrefStore::setCurrent(&store);
    UserData::ResetRunFields();
  }
  void TearDown() override {
    // The current store is a static pointer to a member of this fixture, so it is cleared before
    // that member is destroyed.
    engine::PrefStore::setCurrent(nullptr);
    engine::DeviceClock::reset();
    engine::Engine::reset();
  }
  // A two-decimal value times 100 is rarely a whole number in float, so the distance to the
  // nearest whole is allowed a small tolerance.
  static bool hasTwoDecimals(float v) {
    float cents = v * 100.0f;
    return std::fabs(cents - std::round(cents)) < 1e-3f;
  }

  // Declared before `store` because the store's file lies in it. Members are destroyed in reverse
  // order, so the store goes before its directory does.
  testsupport::ScratchDir dir;
  engine::PrefStore store{dir.file("prefs.db")};
};

TEST_F(UserDataTest, FreshInstallAnswersTheDefaults) {
  EXPECT_EQ(UserData::redTicket, 0);
  EXPECT_EQ(UserData::userInfo.Money(), 0.0f);
  EXPECT_EQ(UserData::LevelNum, 0);
  EXPECT_EQ(UserData::IsNewPlayer, 0);
  EXPECT_EQ(UserData::ConditionTxMaxNum, 10);
  EXPECT_EQ(UserData::BackFlowVideoHbNum, 0.0f);
  EXPECT_EQ(UserData::userInfo.isNew.get(), "1");
  EXPECT_TRUE(UserData::userInfo.isNew == "1");
  EXPECT_TRUE(UserData::userInfo.userid == std::string());
  EXPECT_EQ(UserData::userInfo.userid.get(), "");
  EXPECT_EQ(UserData::ConditionTxTime, "0");
  EXPECT_EQ(UserData::NewPlayerHb, 38.8f);
  EXPECT_TRUE(store.list().empty());  // reading stores nothing
}

TEST_F(UserDataTest, PropertiesReadAndWriteTheStoreWithoutCaching) {
  UserData::redTicket = UserData::redTicket + 500;
  // The default of -1 is a value the test never writes, so a missing key cannot pass for a stored
  // one.
  EXPECT_EQ(store.getInt("UserInfo.redTicket", -1), 500);
  store.setInt("UserInfo.redTicket", 7);  // a write from elsewhere is seen at once
  EXPECT_EQ(UserData::redTicket, 7);
  UserData::ConditionTxNum = 3;
  EXPECT_EQ(store.getInt("ConditionCurTxNum", -1), 3);
  UserData::BackFlowVideoHbNum = 1.25f;
  EXPECT_EQ(store.getFloat("BackFlowVideoHbNum", -1), 1.25f);

  // Copying one account view onto another writes the same keys: no change.
  UserData::userInfo.nickName = "Lin";
  UserInfo other;
  other = UserData::userInfo;
  EXPECT_EQ(other.nickName.get(), "Lin");
  EXPECT_EQ(store.getString("UserInfo.nickName", ""), "Lin");
}

TEST_F(UserDataTest, LoginTimesDefaultToTheClockWithoutStoringIt) {
  // A fixed clock makes the default predictable. The missing key afterwards shows that the answer
  // came from the clock and was not saved on the way.
  engine::DeviceClock::setLocal(*engine::DateTime::parse("2026-05-04 03:02:01"));
  EXPECT_EQ(UserData::LastLoginTime.get(), "2026-05-04 03:02:01");
  EXPECT_FALSE(DataPrefabs::HasKey("LastLoginTime"));
  UserData::CurLoginTime = "2026-01-02 00:00:00";
  EXPECT_EQ(UserData::CurLoginTime.get(), "2026-01-02 00:00:00");
}

// 10000 tickets make one yuan and 100 make one fen. The rest is cut toward zero: 12399 gives 123
// fen, so 1.23, and -12399 gives -1.23 and not -1.24.
TEST_F(UserDataTest, MoneyKeepsWholeFenOnly) {
  struct Case {
    int tickets;
    float yuan;
  } cases[] = {{12399, 1.23f}, {1009999, 100.99f}, {1000099, 100.0f}, {99, 0.0f}, {-12399, -1.23f}};
  for (auto c : cases) {
    UserData::redTicket = c.tickets;
    EXPECT_FLOAT_EQ(UserData::userInfo.Money(), c.yuan) << c.tickets;
  }
}

// The tier follows the balance as shown in whole fen, and each upper bound belongs to the lower
// tier. 1000099 tickets show 100.00 and stay in tier 0, though they exceed 1000000; 298.00 is
// still tier 2 and 298.01 is tier 3.
TEST_F(UserDataTest, RewardsDrawFromTheRangeOfTheBalanceTier) {
  struct Case {
    int tickets;
    int tier;
    float passLow, passHigh;
  } cases[] = {
      {0, 0, 1.5f, 3.0f},         {1000099, 0, 1.5f, 3.0f},  // 100.00 yuan
      {1009999, 1, 1.0f, 1.25f},                            // 100.99
      {2000000, 1, 1.0f, 1.25f},  {2980000, 2, 0.8f, 1.2f},  // 298.00
      {2980100, 3, 0.5f, 0.8f},                             // 298.01
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.tickets);
    UserData::redTicket = c.tickets;
    EXPECT_EQ(UserData::BalanceTier(), c.tier);
    // The draws are random, so many are taken and only the bounds and the two decimals are
    // checked, not how the values spread.
    for (int i = 0; i < 200; ++i) {
      float r = UserData::PassLevelHbNum();
      EXPECT_GE(r, c.passLow);
      EXPECT_LE(r, c.passHigh);
      EXPECT_TRUE(hasTwoDecimals(r)) << r;
    }
  }
}

TEST_F(UserDataTest, EveryRewardStaysInItsRangeAtEachTier) {
  struct Fn {
    const char* name;
    float (*draw)();
    // Indexed by tier, then low and high bound, both inclusive. Equal bounds, as for TaskHbNum,
    // demand one fixed amount.
    float ranges[4][2];
  } fns[] = {
      {"timeHbNum", &UserData::timeHbNum, {{1, 1.5f}, {0.5f, 1}, {0.1f, 0.5f}, {0.01f, 0.1f}}},
      {"TaskMoreHbNum", &UserData::TaskMoreHbNum, {{3, 4}, {3, 3.5f}, {2.5f, 3.5f}, {2, 3.5f}}},
      {"GetTurnTableReward", &UserData::GetTurnTableReward, {{3.5f, 6}, {2, 3.5f}, {1, 2}, {0.8f, 1}}},
      {"TaskHbNum", &UserData::TaskHbNum, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
  };
  // One balance inside each tier: 50, 150, 250 and 500 yuan.
  const int tickets[4] = {500000, 1500000, 2500000, 5000000};
  for (auto& f : fns)
    for (int tier = 0; tier < 4; ++tier) {
      SCOPED_TRACE(std::string(f.name) + " tier " + std::to_string(tier));
      UserData::redTicket = tickets[tier];
      for (int i = 0; i < 100; ++i) {
        float r = f.draw();
        EXPECT_GE(r, f.ranges[tier][0]);
        EXPECT_LE(r, f.ranges[tier][1]);
      }
    }
}

TEST_F(UserDataTest, MultipliedRewardsScaleTheDrawByTheAward) {
  UserData::redTicket = 500000;  // 50 yuan
  // Dividing the bounds by the award gives the range drawn from: 7.5 / 2.5 = 3 to 12.5 / 2.5 = 5,
  // and 6 / 2 = 3 to 8 / 2 = 4. These are ranges of their own, above those of the plain
  // PassLevelHbNum and timeHbNum at this tier.
  for (int i = 0; i < 200; ++i) {
    float more = UserData::PassLevelMoreHbNum(2.5f);
    EXPECT_GE(more, 7.5f);
    EXPECT_LE(more, 12.5f);
    EXPECT_TRUE(hasTwoDecimals(more)) << more;
    float time = UserData::timeMoreHbNum(2.0f);
    EXPECT_GE(time, 6.0f);
    EXPECT_LE(time, 8.0f);
  }
}

TEST_F(UserDataTest, LDPercentageAtItsBounds) {
  // Each step is tested at its last value and at the first value past it: 10 still gives 10
  // percent and 11 gives 20. Beyond 150 the answer stays at 70.
  const int s[] = {0, 10, 11, 20, 21, 30, 31, 50, 51, 80, 81, 150, 151, 1000};
  const int pct[] = {10, 10, 20, 20, 30, 30, 40, 40, 50, 50, 60, 60, 70, 70};
  for (size_t i = 0; i < std::size(s); ++i) {
    UserData::LXSuccessTimes = s[i];
    EXPECT_EQ(UserData::LDPercentage(), pct[i]) << s[i];
  }
}

// The caps by tier are 6, 3.5, 2 and 1. A stored 7.3 at 150 yuan becomes 3.5, while 2.0 lies under
// the cap and is kept.
TEST_F(UserDataTest, LimitBackFlowVideoHbNumCapsByTier) {
  struct Case {
    int tickets;
    float stored, answer;
  } cases[] = {{1500000, 7.3f, 3.5f}, {1500000, 2.0f, 2.0f}, {0, 6.0f, 6.0f},
               {0, 6.5f, 6.0f},       {2500000, 2.5f, 2.0f}, {9000000, 1.5f, 1.0f}};
  for (auto c : cases) {
    UserData::redTicket = c.tickets;
    UserData::BackFlowVideoHbNum = c.stored;
    EXPECT_EQ(UserData::LimitBackFlowVideoHbNum(), c.answer) << c.tickets << " " << c.stored;
    // The call writes the capped amount back, so it changes the store as well as answering.
    EXPECT_EQ(store.getFloat("BackFlowVideoHbNum", -1), c.answer);
  }
}

TEST_F(UserDataTest, BoolsAreTrueOnlyForAStoredOne) {
  // A stored 2 is false even though the default is true: the default counts only when the key is
  // absent.
  store.setInt("Guide", 2);
  EXPECT_FALSE(DataPrefabs::GetBool("Guide", true));
  DataPrefabs::SetBool("Guide", true);
  EXPECT_EQ(store.getInt("Guide", -1), 1);
  EXPECT_TRUE(DataPrefabs::GetBool("Guide", false));
  DataPrefabs::SetBool("Guide", false);
  EXPECT_EQ(store.getInt("Guide", -1), 0);
  EXPECT_TRUE(DataPrefabs::GetBool("Absent", true));
  EXPECT_FALSE(DataPrefabs::GetBool("Absent", false));
}

// A plain test, since the fixture would install a store. The answer is the caller's default 9 and
// not the 5 written just before.
TEST(DataPrefabsWithoutStore, ReadsDefaultsAndDropsWrites) {
  engine::PrefStore::setCurrent(nullptr);
  DataPrefabs::SetInt("k", 5);
  EXPECT_EQ(DataPrefabs::GetInt("k", 9), 9);
  EXPECT_FALSE(DataPrefabs::HasKey("k"));
}

}  // namespace
