/*
 * Takes one session plan from its JSON file to a played session and its records. The plan sets the
 * device clock, the network time, the random seed and the idle-time modes; the session then solves
 * a level, takes its reward and a few claims, and repeats until its minutes are used up. An
 * optional withdrawal follows, then the ledger rows this session added, a closing summary line and
 * the end file. Times are engine uptime counted from the planned start, so the minutes are those
 * of the simulated player.
 */
#include "app/simulate/SimSession.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "app/Autoplay.h"
#include "app/AutoplayClaims.h"
#include "app/AutoplayReward.h"
#include "app/GameSetup.h"
#include "app/IdleTime.h"
#include "app/simulate/SimWithdraw.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/GameRandom.h"
#include "game/core/LedgerKind.h"
#include "game/core/MoneyLedger.h"
#include "game/core/UserData.h"
#include "game/sdk/ad/ADData.h"
#include "sandbox/desktop/DesktopSdk.h"

using nlohmann::json;

namespace {

// Adding 0.5 before the cut rounds to the nearest percent: 0.29 * 100 is 28.999... in binary,
// which a bare cut would turn into 28.
int percent(double share) { return int(share * 100 + 0.5); }

RewardHabits rewardHabits(const SimProfile& p) {
  RewardHabits h;
  h.multipliedPercent = percent(p.multipliedShare);
  h.adNotReadyPercent = percent(p.adNotReady);
  h.adFailedPercent = percent(p.adFailed);
  h.backFlow = p.backFlow;
  h.forcedVideo = p.watchesForcedVideo;
  return h;
}

// Ads the game opened in this process, by position.
std::map<std::string, int> adsOpened(const sandbox::DesktopSdk* sdk) { return sdk ? sdk->adsOpened() : std::map<std::string, int>{}; }

// Keeps a reference to the plan, so the plan must outlive it. Append mode keeps the lines of the
// player's earlier sessions.
struct Record {
  std::ofstream out;
  const SimSessionPlan& plan;
  Record(const SimSessionPlan& s) : out(s.records, std::ios::app), plan(s) {}
  // Takes an object by value and stamps it with the 1-based day and session, so day 0 of the plan
  // is written as 1.
  void line(json j) {
    j["day"] = plan.day + 1;
    j["session"] = plan.session + 1;
    out << j.dump() << '\n';
  }
};

}  // namespace

// The keys must stay the same as in Read, which refuses a plan that lacks one.
json SimSessionPlan::ToJson() const {
  return {{"profile", profile.ToJson()}, {"seed", seed},       {"player", player},
          {"day", day},                  {"session", session}, {"startUtcMs", startUtcMs},
          {"utcOffsetMinutes", utcOffsetMinutes}, {"records", records}, {"endFile", endFile}};
}

std::optional<SimSessionPlan> SimSessionPlan::Read(const std::string& file, std::string& error) {
  std::ifstream in(file);
  // With exceptions off, malformed text gives a discarded value, which the check below turns into
  // an error.
  json j = json::parse(in, nullptr, false);
  if (!in.is_open() || j.is_discarded() || !j.is_object()) {
    error = "cannot read the session file " + file;
    return std::nullopt;
  }
  try {
    SimSessionPlan s;
    // The profile reader gets the same error string, so the return below adds no text of its own.
    auto p = SimProfile::FromJson(j.at("profile"), error);
    if (!p) return std::nullopt;
    s.profile = *p;
    s.seed = j.at("seed").get<std::uint32_t>();
    s.player = j.at("player").get<int>();
    s.day = j.at("day").get<int>();
    s.session = j.at("session").get<int>();
    s.startUtcMs = j.at("startUtcMs").get<std::int64_t>();
    s.utcOffsetMinutes = j.at("utcOffsetMinutes").get<int>();
    s.records = j.at("records").get<std::string>();
    s.endFile = j.at("endFile").get<std::string>();
    return s;
  } catch (const json::exception& e) {
    error = file + ": " + e.what();
    return std::nullopt;
  }
}

void prepareSimSession(const SimSessionPlan& plan) {
  // toLocal is given no offset, so the plan's offset is set before the start is converted.
  engine::DeviceClock::setUtcOffsetMinutes(plan.utcOffsetMinutes);
  engine::DeviceClock::setLocal(engine::DeviceClock::toLocal(plan.startUtcMs));
  // The network clock's answer is the session's start: the game adds its
  // own uptime to it, as it does to a real endpoint's.
  const std::int64_t start = plan.startUtcMs;
  setLocalTimeSource([start] { return start; });
  GameRandom::Seed(plan.seed);
  IdleTime::setJumping(true);
  IdleTime::setPatient(true);
}

int runSimSession(const SimSessionPlan& plan, sandbox::DesktopSdk* sdk) {
  const SimProfile& profile = plan.profile;
  // Counted before any play, so that only rows added later are written to the record.
  const std::size_t rows0 = MoneyLedger::Rows().size();
  AutoplayReward reward(plan.seed, sdk, rewardHabits(profile));
  setGivingUp(!profile.backFlow);
  SdkDue sdkDue(sdk);
  engine::Engine::setSimulated(true);
  engine::Engine::frame();
  Record record(plan);
  Game* game = waitForGame();
  if (!game) {
    std::fprintf(stderr, "puzzle: the game scene did not open\n");
    record.line({{"kind", "trouble"}, {"what", "the game scene did not open"}});
    return 1;
  }
  const double start = engine::Time::uptimePrecise();
  // The limit is tested only between levels: a level begun just before it is still finished, with
  // its reward and claims.
  const double end = start + profile.sessionMinutes * 60;
  const int levelFrom = UserData::LevelNum;
  int levels = 0, failures = 0;
  std::string stopped = "session over";
  const ClaimHabits claims{profile.timedPackets, profile.tasks, profile.wheel};
  while (engine::Time::uptimePrecise() < end && !engine::Engine::quitRequested()) {
    // Kept from before the solve, so the reward is asked for the level just played even if
    // LevelNum has moved on.
    const int level = UserData::LevelNum;
    solveLevel(*game);
    if (levelPlaying()) {
      stopped = "a level could not be solved";
      ++failures;
      break;
    }
    const RewardTaken r = reward.take(level);
    // Tested ahead of settled, so a refused video ends the session without counting as a failure.
    if (r.how == "video refused") {
      stopped = "the special level's video refused";
      break;
    }
    if (!r.settled) {
      stopped = "a level's reward was not paid";
      ++failures;
      break;
    }
    ++levels;
    // At most three claims follow a level. An unpaid one is recorded and ends the claims of this
    // round, but neither the session nor its success.
    for (int c = 0; c < 3 && !engine::Engine::quitRequested(); ++c) {
      const ClaimTaken taken = takeOneClaim(reward, claims);
      if (taken.what.empty()) break;
      if (!taken.paid) {
        record.line({{"kind", "claim not paid"}, {"what", taken.what}, {"level", UserData::LevelNum + 1}});
        break;
      }
    }
  }
  if (profile.withdraws && !engine::Engine::quitRequested()) {
    if (auto tried = withdrawIfAllowed(reward)) {
      record.line({{"kind", "withdrawal"},
                   {"tier", tried->tier},
                   {"outcome", tried->outcome},
                   {"level", UserData::LevelNum + 1},
                   {"balance", int(UserData::redTicket)}});
    }
  }
  // The ledger's rows of this session, one line each.
  const auto rows = MoneyLedger::Rows();
  // With 40 rows before the session and 43 now, rows 40 to 42 are written. This relies on the
  // ledger only growing at its end.
  for (std::size_t i = rows0; i < rows.size(); ++i) {
    const LedgerRow& row = rows[i];
    record.line({{"kind", "money"},
                 {"time", row.time},
                 {"level", row.level + 1},
                 {"path", std::string(LedgerKindName(row.kind))},
                 {"tickets", row.tickets},
                 {"balance", row.balance}});
  }
  int rewardedVideos = 0;
  json ads = json::object();
  for (const auto& [position, n] : adsOpened(sdk)) {
    ads[position] = n;
    // The ads object lists every position, while this sum takes just these two.
    if (position == ADData::gold_mfzs || position == ADData::extra_mfzs) rewardedVideos += n;
  }
  const double played = engine::Time::uptimePrecise() - start;
  // The planned start stands for uptime zero, so the whole uptime is added, not the time played:
  // play from 2 s to 602 s gives 600 s played and an end 602,000 ms after the start.
  const std::int64_t endUtcMs = plan.startUtcMs + std::int64_t(engine::Time::uptimePrecise() * 1000);
  record.line({{"kind", "session"},
               {"levels", levels},
               {"levelFrom", levelFrom + 1},
               {"levelTo", UserData::LevelNum + 1},
               {"gameSeconds", std::int64_t(played)},
               {"balance", int(UserData::redTicket)},
               {"ads", ads},
               {"rewardedVideos", rewardedVideos},
               {"stopped", stopped}});
  // Written after a failed level or reward too, but not when the game scene did not open.
  std::ofstream(plan.endFile) << endUtcMs << ' ' << levels << '\n';
  return failures ? 1 : 0;
}
