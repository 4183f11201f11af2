/*
 * Draws the reward amounts and holds the player's balance rules. Most rewards follow one path:
 * BalanceTier picks a row from the current money, RandomRange draws within it, and the result goes
 * through Utils::SaveFloat_Two. The higher the balance, the lower the ranges. The same tables feed
 * RewardTables, so a listing of the odds cannot drift from what is drawn.
 */
#include "game/core/UserData.h"

#include <cmath>
#include <limits>
#include <random>

#include "engine/core/DeviceClock.h"
#include "game/core/GameRandom.h"
#include "game/core/NetTime.h"
#include "game/core/Utils.h"

namespace {
struct Range {
  float low, high;
};
using TierTable = Range[4];

std::mt19937& rng() { return GameRandom::Engine(); }

// The tier is worked out at the moment of the draw, so a payment made just before already counts.
float draw(const TierTable& table) {
  const Range& r = table[UserData::BalanceTier()];
  return UserData::RandomRange(r.low, r.high);
}

// Rows stand in tier order, from the lowest balance to the highest; BalanceTier's result is used
// as the index unchecked, so both must keep four tiers.
constexpr TierTable kPassLevel{{1.5f, 3}, {1, 1.25f}, {0.8f, 1.2f}, {0.5f, 0.8f}};
constexpr TierTable kPassLevelMore{{3, 5}, {3, 4}, {2.5f, 3.5f}, {2, 3.5f}};
constexpr TierTable kTime{{1, 1.5f}, {0.5f, 1}, {0.1f, 0.5f}, {0.01f, 0.1f}};
constexpr TierTable kTimeMore{{3, 4}, {3, 3.5f}, {2.5f, 3.5f}, {2, 3.5f}};
constexpr TierTable kTaskMore{{3, 4}, {3, 3.5f}, {2.5f, 3.5f}, {2, 3.5f}};
constexpr TierTable kTurnTable{{3.5f, 6}, {2, 3.5f}, {1, 2}, {0.8f, 1}};
constexpr float kBackFlowCap[4]{6, 3.5f, 2, 1};
}  // namespace

// Asks for the registered clock only, so reading the time never creates the manager; without one
// the device clock answers.
std::string NetClockNowText() {
  NetTime* clock = NetTime::Registered();
  return (clock ? clock->GetTimeNow() : engine::DeviceClock::now()).toText();
}

// Resets the plain static fields to their starting values; they would otherwise keep the last
// run's state.
void UserData::ResetRunFields() {
  TXConfigsInfos = TXConfigsInfo{};
  AllTaskDatas = AllTaskData{};
  turntableAmountList = TurntableAmountList{};
  ConditionTxTime.assign(1, '0');  // (not = "0": GCC 12 warns falsely on it)
  EveryDayTX.clear();
  reallyTx_fenhongshen = reallyTx_lottery = reallyTx_pass = false;
  reallyTx_redpass = reallyTx_sign = reallyTx_video = false;
  CurGamePassLevelTimes = 0;
  LXSuccessTimes = 0;
  NewPlayerHb = 38.8f;
  curShowBackFlowVideoLevel = 0;
}

// Upper bounds are inclusive: 100 gives tier 0, 200 tier 1, 298 tier 2, and anything above tier 3.
int UserData::BalanceTier() {
  // Money is read afresh for each test, as the store is the only truth.
  if (userInfo.Money() <= 100) return 0;
  if (userInfo.Money() > 100 && userInfo.Money() <= 200) return 1;
  if (userInfo.Money() > 200 && userInfo.Money() <= 298) return 2;
  return 3;
}

float UserData::RandomRange(float low, float high) {
  // An empty or reversed range, or a NaN bound, returns low, since the distribution requires
  // ordered bounds.
  if (!(high > low)) return low;
  // uniform_real_distribution is half-open; widen by one step to include high.
  std::uniform_real_distribution<float> d(low, std::nextafter(high, std::numeric_limits<float>::infinity()));
  float r = d(rng());
  // The widened range can yield the step just above high, which is brought back here.
  return r > high ? high : r;
}

float UserData::PassLevelHbNum() { return Utils::SaveFloat_Two(draw(kPassLevel)); }
// The draw is a factor on award: at tier 0 an award of 2 becomes 6 to 10.
float UserData::PassLevelMoreHbNum(float award) { return Utils::SaveFloat_Two(draw(kPassLevelMore) * award); }
float UserData::timeHbNum() { return Utils::SaveFloat_Two(draw(kTime)); }
float UserData::timeMoreHbNum(float award) { return Utils::SaveFloat_Two(draw(kTimeMore) * award); }
// The plain task reward is fixed, with no draw and no tier.
float UserData::TaskHbNum() { return Utils::SaveFloat_Two(1.0f); }
float UserData::TaskMoreHbNum() { return Utils::SaveFloat_Two(draw(kTaskMore)); }
float UserData::GetTurnTableReward() { return Utils::SaveFloat_Two(draw(kTurnTable)); }

std::vector<UserData::RewardTable> UserData::RewardTables() {
  auto row = [](const char* name, bool factor, const TierTable& t) {
    RewardTable r{name, factor, {}, {}};
    for (int i = 0; i < 4; ++i) r.low[i] = t[i].low, r.high[i] = t[i].high;
    return r;
  };
  // The cap is a single number per tier, so it is listed with low equal to high.
  RewardTable backFlow{"back-flow reward cap", false, {}, {}};
  for (int i = 0; i < 4; ++i) backFlow.low[i] = backFlow.high[i] = kBackFlowCap[i];
  return {row("pass level", false, kPassLevel),  row("pass level multiplied", true, kPassLevelMore),
          row("timed packet", false, kTime),     row("timed packet multiplied", true, kTimeMore),
          row("task multiplied", false, kTaskMore), row("lucky wheel", false, kTurnTable), backFlow};
}

// Steps up with the successes of this run, bounds inclusive: 10 gives 10, 11 gives 20, 51 gives 50
// and 151 gives 70.
int UserData::LDPercentage() {
  int s = LXSuccessTimes;
  if (s <= 10) return 10;
  if (s <= 20) return 20;
  if (s <= 30) return 30;
  if (s <= 50) return 40;
  if (s <= 80) return 50;
  if (s <= 150) return 60;
  return 70;
}

float UserData::LimitBackFlowVideoHbNum() {
  float cap = kBackFlowCap[BalanceTier()];
  // The cut is written back, not just returned: 5 held at tier 1 becomes 3.5 and stays so, even if
  // the balance later drops to a tier with a higher cap.
  if (BackFlowVideoHbNum >= cap) BackFlowVideoHbNum = cap;
  // A reserve stored before it was kept to two decimals is offered as shown.
  return Utils::SaveFloat_Two(BackFlowVideoHbNum);
}
