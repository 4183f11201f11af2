/*
 * Turns the players' line-by-line records into one JSON summary, a CSV table and an HTML page.
 * writeReport checks that the run folders share their settings, loads each player once through
 * readPlayer and hands the list to summarize, which does the arithmetic; csvOf and reportPage then
 * render its results. Balances are followed in whole tickets and turned into yuan only when they
 * enter a total or a curve. The curves by day carry the last known balance forward, so a day
 * without a session still counts the player.
 */
#include "app/simulate/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/simulate/ReportPage.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Records hold whole tickets, and only the figures are divided: 25000 tickets are 2.5 yuan.
constexpr double kTicketsPerYuan = 10000;

double yuan(long long tickets) { return double(tickets) / kTicketsPerYuan; }

// Rounded to the fen (or to 4 places for ratios), so figures read cleanly.
double round2(double v) { return std::round(v * 100) / 100; }
double round4(double v) { return std::round(v * 10000) / 10000; }

// Linear-interpolated quantile of sorted values.
double quantile(const std::vector<double>& sorted, double q) {
  // An empty set gives 0 instead of reading sorted[0]; the `players` count that band adds tells it
  // from a real zero.
  if (sorted.empty()) return 0;
  const double at = q * double(sorted.size() - 1);
  const std::size_t lo = std::size_t(std::floor(at));
  // The upper neighbour is capped so that q = 1 or a single value stays inside the vector. For {1,
  // 2, 4, 8} and q = 0.5, at is 1.5, lo 1 and hi 2, which gives 2 + (4 - 2) * 0.5 = 3.
  const std::size_t hi = std::min(sorted.size() - 1, lo + 1);
  return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - double(lo));
}

// Takes a copy, because quantile needs sorted values and the caller's order should stay.
json band(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {{"p10", round2(quantile(v, 0.1))}, {"median", round2(quantile(v, 0.5))}, {"p90", round2(quantile(v, 0.9))},
          {"players", v.size()}};
}

struct Tier {
  std::string amount;
  long long tickets = 0;
};

// One player's parsed lines by kind, each list in file order; summarize numbers the levels by that
// order.
struct PlayerRecord {
  int index = 0;
  std::vector<json> money, sessions, withdrawals, troubles;
};

// Answers nullopt only when the file cannot be opened. An empty file gives a player without
// records, who still counts.
std::optional<PlayerRecord> readPlayer(const fs::path& folder, int index) {
  std::ifstream in(folder / "records.jsonl");
  if (!in) return std::nullopt;
  PlayerRecord p;
  p.index = index;
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions off, a broken line becomes a discarded value, which is not an object. A line
    // cut short is thus skipped and the others are kept.
    json j = json::parse(line, nullptr, false);
    if (!j.is_object()) continue;
    const std::string kind = j.value("kind", "");
    // A line with no kind or an unknown one ends up in troubles, so a new kind needs its own
    // branch to stay out of that count.
    if (kind == "money") p.money.push_back(std::move(j));
    else if (kind == "session") p.sessions.push_back(std::move(j));
    else if (kind == "withdrawal") p.withdrawals.push_back(std::move(j));
    else p.troubles.push_back(std::move(j));
  }
  return p;
}

std::vector<Tier> tiersOf(const json& config) {
  std::vector<Tier> out;
  if (!config.is_object() || !config.contains("conditionList")) return out;
  for (const json& t : config["conditionList"]) {
    Tier tier;
    tier.amount = t.value("amount", "");
    // stod throws on text that does not begin with a number, such as the empty default, and the
    // tier is left out. Rounding to whole tickets ("0.3" gives 3000) lets withdrawals be compared
    // exactly.
    try {
      tier.tickets = std::llround(std::stod(tier.amount) * kTicketsPerYuan);
    } catch (...) {
      continue;
    }
    out.push_back(tier);
  }
  return out;
}

// Each record with one of these paths moves summarize's level counter on by one, so a path belongs
// here only if a level writes it once.
bool isLevelReward(const std::string& path) {
  return path == "level" || path == "multiplied" || path == "special" || path == "newplayer";
}

// Works by exclusion: a path not named here counts as earned and gets its own total and CSV
// column.
bool isEarning(const std::string& path) { return path != "withdrawal" && path != "opening" && path != "outside"; }

// The first pass finds the paths and the highest level, which size the tables; the second folds
// each player into them; the last turns them into JSON. The CSV rows leave through perPlayerCsv.
json summarize(const RunSettings& settings, const std::vector<PlayerRecord>& players, json& perPlayerCsv) {
  const int days = settings.days;
  const auto tiers = tiersOf(settings.tiers);
  std::set<std::string> paths;
  int maxLevel = 0;
  for (const auto& p : players) {
    int played = 0;
    for (const auto& m : p.money) {
      paths.insert(m.value("path", ""));
      if (isLevelReward(m.value("path", ""))) ++played;
    }
    maxLevel = std::max(maxLevel, played);
  }

  // Balance after each level and at the end of each day; payout per level by path.
  std::vector<std::vector<double>> byLevel(std::size_t(maxLevel) + 1), byDay(std::size_t(days) + 1);
  std::map<std::string, std::vector<double>> payout;  // path -> level -> yuan summed
  for (const auto& path : paths)
    if (isEarning(path)) payout[path].assign(std::size_t(maxLevel) + 1, 0);
  // Levels and days count from 1, so these tables have one extra slot and index 0 stays unused.
  std::vector<int> playersAtLevel(std::size_t(maxLevel) + 1, 0);
  std::vector<double> videosOfDay(std::size_t(days) + 1, 0), earnedOfDay(std::size_t(days) + 1, 0);
  std::vector<double> withdrawnByDay(std::size_t(days) + 1, 0), owedByDay(std::size_t(days) + 1, 0);
  std::map<std::string, double> totalByPath;
  std::map<std::string, long long> adsByPosition;
  struct Reached {
    std::vector<double> levels, days;
    int withdrawn = 0, balanceReached = 0;
  };
  std::vector<Reached> reached(tiers.size());
  json rows = json::array();
  double allVideos = 0, allEarned = 0, allWithdrawn = 0, allOwed = 0;
  long long allLevels = 0;

  for (const auto& p : players) {
    std::map<int, long long> balanceAfterLevel;
    // -1 marks a day without a session, since 0 is a real balance.
    std::vector<long long> balanceEndOfDay(std::size_t(days) + 1, -1);
    std::map<std::string, double> earnedByPath;
    double withdrawn = 0;
    long long peak = 0;
    std::vector<double> withdrawnUpToDay(std::size_t(days) + 1, 0);
    std::vector<std::optional<std::pair<int, int>>> firstPaid(tiers.size());  // level, day
    // Levels are counted as played (the first, the second, ...): after the
    // last stage the game draws earlier ones again.
    int played = 0;
    for (const auto& m : p.money) {
      // Held within 1 and days, because it indexes tables of days + 1 entries.
      const int day = std::clamp(m.value("day", 1), 1, days);
      const long long tickets = m.value("tickets", 0LL), balance = m.value("balance", 0LL);
      const std::string path = m.value("path", "");
      if (isLevelReward(path)) ++played;
      // Money before the first level reward is booked to level 1; money between the first and
      // second rewards also belongs to level 1.
      const int level = std::max(1, played);
      // Later records of the same level overwrite this, so the balance after the level's last
      // record remains.
      balanceAfterLevel[level] = balance;
      peak = std::max(peak, balance);
      // A withdrawal's tickets are negative: -3000 adds 0.3 yuan to the sum withdrawn and matches
      // a tier of 3000.
      if (path == "withdrawal") {
        withdrawn += yuan(-tickets);
        withdrawnUpToDay[std::size_t(day)] += yuan(-tickets);
        for (std::size_t t = 0; t < tiers.size(); ++t)
          if (tiers[t].tickets == -tickets && !firstPaid[t]) firstPaid[t] = {level, day};
      } else if (isEarning(path)) {
        earnedByPath[path] += yuan(tickets);
        totalByPath[path] += yuan(tickets);
        earnedOfDay[std::size_t(day)] += yuan(tickets);
        // The upper bound matters when no player finished a level: level is then 1, but the rows
        // hold only index 0.
        if (level >= 0 && level <= maxLevel) payout[path][std::size_t(level)] += yuan(tickets);
      }
    }
    int levels = 0, videos = 0;
    long long balance = 0;
    for (const auto& s : p.sessions) {
      const int day = std::clamp(s.value("day", 1), 1, days);
      // The day's last session record wins, so this relies on records standing in playing order.
      balanceEndOfDay[std::size_t(day)] = s.value("balance", 0LL);
      levels += s.value("levels", 0);
      videos += s.value("rewardedVideos", 0);
      videosOfDay[std::size_t(day)] += s.value("rewardedVideos", 0);
      if (s.contains("ads") && s["ads"].is_object())
        for (const auto& [position, n] : s["ads"].items()) adsByPosition[position] += n.get<long long>();
      balance = s.value("balance", 0LL);
    }
    // Levels the player finished: each counted for the payout's mean.
    const int lastLevel = played;
    // A player with 3 levels adds one to levels 1, 2 and 3, so payouts are later averaged over
    // those who got that far.
    for (int l = 1; l <= std::min(lastLevel, maxLevel); ++l) ++playersAtLevel[std::size_t(l)];
    long long carried = 0;
    for (int l = 1; l <= std::min(lastLevel, maxLevel); ++l) {
      if (auto it = balanceAfterLevel.find(l); it != balanceAfterLevel.end()) carried = it->second;
      byLevel[std::size_t(l)].push_back(yuan(carried));
    }
    carried = 0;
    double withdrawnSoFar = 0;
    for (int d = 1; d <= days; ++d) {
      // Sessions on days 1 and 3 that end at 500 and 800 tickets give 500, 500, 800. Days before
      // the first session count as 0.
      if (balanceEndOfDay[std::size_t(d)] >= 0) carried = balanceEndOfDay[std::size_t(d)];
      byDay[std::size_t(d)].push_back(yuan(carried));
      // Each entry holds one day's withdrawals; the running sum makes them cumulative, so 0.3 on
      // day 1 and 0.5 on day 3 give 0.3, 0.3, 0.8.
      withdrawnSoFar += withdrawnUpToDay[std::size_t(d)];
      withdrawnByDay[std::size_t(d)] += withdrawnSoFar;
      owedByDay[std::size_t(d)] += yuan(carried);
    }
    // The first paid withdrawal of each tier: at which level and day.
    for (std::size_t t = 0; t < tiers.size(); ++t) {
      // Uses the highest balance seen, so it also counts players who reached the amount and did
      // not withdraw it.
      if (peak >= tiers[t].tickets) ++reached[t].balanceReached;
      if (firstPaid[t]) {
        ++reached[t].withdrawn;
        reached[t].levels.push_back(firstPaid[t]->first);
        reached[t].days.push_back(firstPaid[t]->second);
      }
    }
    double earned = 0;
    for (const auto& [path, v] : earnedByPath) earned += v;
    allVideos += videos;
    allEarned += earned;
    allWithdrawn += withdrawn;
    allOwed += yuan(balance);
    allLevels += levels;
    json row = {{"player", p.index + 1},  {"levels", levels},
                {"balance", round2(yuan(balance))}, {"earned", round2(earned)},
                {"withdrawn", round2(withdrawn)},   {"rewardedVideos", videos},
                {"withdrawals", int(std::count_if(p.withdrawals.begin(), p.withdrawals.end(), [](const json& w) {
                   return w.value("outcome", "") == "paid";
                 }))},
                {"troubles", p.troubles.size()}};
    // Each row gets the same earned_ columns, with 0 for a path the player had nothing from,
    // because csvOf takes its header from the first row alone.
    for (const auto& path : paths)
      if (isEarning(path)) row["earned_" + path] = round2(earnedByPath.count(path) ? earnedByPath[path] : 0.0);
    rows.push_back(row);
  }

  json s;
  s["run"] = settings.ToJson();
  s["players"] = players.size();
  s["levels"] = allLevels;
  s["earned"] = round2(allEarned);
  s["withdrawn"] = round2(allWithdrawn);
  s["owed"] = round2(allOwed);
  s["rewardedVideos"] = allVideos;
  s["videosPerYuan"] = allEarned > 0 ? round4(allVideos / allEarned) : 0.0;
  json totals = json::object();
  for (const auto& [path, v] : totalByPath) totals[path] = round2(v);
  s["earnedByPath"] = totals;
  json ads = json::object();
  for (const auto& [position, n] : adsByPosition) ads[position] = n;
  s["adsByPosition"] = ads;
  json lv = json::array();
  for (int l = 1; l <= maxLevel; ++l) {
    if (byLevel[std::size_t(l)].empty()) continue;
    json b = band(byLevel[std::size_t(l)]);
    b["level"] = l;
    lv.push_back(b);
  }
  s["balanceByLevel"] = lv;
  json dv = json::array();
  for (int d = 1; d <= days; ++d) {
    json b = band(byDay[std::size_t(d)]);
    b["day"] = d;
    b["videosPerYuan"] = earnedOfDay[std::size_t(d)] > 0 ? round4(videosOfDay[std::size_t(d)] / earnedOfDay[std::size_t(d)]) : 0.0;
    b["earned"] = round2(earnedOfDay[std::size_t(d)]);
    b["rewardedVideos"] = videosOfDay[std::size_t(d)];
    b["withdrawn"] = round2(withdrawnByDay[std::size_t(d)]);
    b["owed"] = round2(owedByDay[std::size_t(d)]);
    dv.push_back(b);
  }
  s["byDay"] = dv;
  json pp = json::object();
  for (const auto& [path, perLevel] : payout) {
    json a = json::array();
    // Element 0 of the array is level 1. A level that paid 6 yuan in all to 4 finishers gives 1.5.
    for (int l = 1; l <= maxLevel; ++l)
      a.push_back(playersAtLevel[std::size_t(l)] ? round4(perLevel[std::size_t(l)] / playersAtLevel[std::size_t(l)]) : 0.0);
    pp[path] = a;
  }
  s["payoutPerLevel"] = pp;
  json tv = json::array();
  for (std::size_t t = 0; t < tiers.size(); ++t) {
    // At least 1, so that a run without players gives shares of 0; being a double, it also keeps
    // the divisions below from truncating.
    const double n = std::max<std::size_t>(1, players.size());
    tv.push_back({{"tier", tiers[t].amount},
                  {"withdrawnShare", round4(reached[t].withdrawn / n)},
                  {"balanceReachedShare", round4(reached[t].balanceReached / n)},
                  {"levels", band(reached[t].levels)},
                  {"days", band(reached[t].days)}});
  }
  s["tiers"] = tv;
  perPlayerCsv = rows;
  return s;
}

std::string csvOf(const json& rows) {
  std::ostringstream out;
  if (rows.empty()) return "player\n";
  std::vector<std::string> keys;
  keys.push_back("player");
  for (const auto& [k, v] : rows[0].items())
    if (k != "player") keys.push_back(k);
  for (std::size_t i = 0; i < keys.size(); ++i) out << (i ? "," : "") << keys[i];
  out << '\n';
  for (const json& r : rows) {
    // Values are dumped as JSON text; summarize puts only numbers in the rows, so no cell needs
    // quoting.
    for (std::size_t i = 0; i < keys.size(); ++i) out << (i ? "," : "") << (r.contains(keys[i]) ? r[keys[i]].dump() : "");
    out << '\n';
  }
  return out.str();
}

bool writeFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Closed before the check, because buffered text may fail to reach the disk only now.
  out.close();
  if (!out) {
    std::cerr << "puzzle simulate: cannot write " << file << "\n";
    return false;
  }
  return true;
}

}  // namespace

std::string playerName(int index) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "p%04d", index + 1);
  return buf;
}

json RunSettings::ToJson() const {
  return {{"players", players}, {"days", days},       {"seed", seed},  {"shard", shard},
          {"jni", jni},         {"profile", profile}, {"tiers", tiers}, {"formulas", formulas}};
}

// at() throws for a missing required key and the answer is false, with `out` perhaps partly
// filled. Only jni and formulas may be absent.
bool RunSettings::FromJson(const json& j, RunSettings& out) {
  if (!j.is_object()) return false;
  try {
    out.players = j.at("players").get<int>();
    out.days = j.at("days").get<int>();
    out.seed = j.at("seed").get<std::uint32_t>();
    out.shard = j.at("shard").get<std::string>();
    out.jni = j.value("jni", false);
    out.profile = j.at("profile");
    out.tiers = j.at("tiers");
    out.formulas = j.value("formulas", json::object());
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

bool writeReport(const fs::path& out, const std::vector<fs::path>& runs) {
  RunSettings settings;
  std::map<int, PlayerRecord> players;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    std::ifstream in(runs[r] / "run.json");
    RunSettings one;
    if (!RunSettings::FromJson(json::parse(in, nullptr, false), one)) {
      std::cerr << "puzzle simulate: " << (runs[r] / "run.json") << " cannot be read\n";
      return false;
    }
    // The first folder sets the reference. The shard is left out of the comparison, as it differs
    // between slices of one run.
    if (r == 0) {
      settings = one;
    } else if (one.players != settings.players || one.days != settings.days || one.seed != settings.seed ||
               one.profile != settings.profile || one.tiers != settings.tiers || one.jni != settings.jni ||
               one.formulas != settings.formulas) {
      std::cerr << "puzzle simulate: " << runs[r] << " is not a slice of the same run as " << runs[0] << "\n";
      return false;
    }
    std::error_code ec;
    // `players` is the whole run's count, not the slice's, so every index is tried and those of
    // other slices are passed over. A player found in two folders is taken from the first.
    for (int i = 0; i < one.players; ++i) {
      const fs::path folder = runs[r] / "players" / playerName(i);
      if (!fs::exists(folder / "records.jsonl", ec) || players.count(i)) continue;
      if (auto p = readPlayer(folder, i)) players[i] = std::move(*p);
    }
  }
  settings.shard = "1/1";
  std::vector<PlayerRecord> list;
  // The map is ordered by index, so the CSV's row order does not depend on the order of the
  // folders.
  for (auto& [i, p] : players) list.push_back(std::move(p));
  json csvRows;
  const json summary = summarize(settings, list, csvRows);
  return writeFile(out / "summary.json", summary.dump(2) + "\n") && writeFile(out / "summary.csv", csvOf(csvRows)) &&
         writeFile(out / "report.html", reportPage(summary));
}
