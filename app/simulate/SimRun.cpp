/*
 * Plays simulated players by running the game in forked child processes, one for each session, and
 * then reports on their records. runSimulation reads the options, prepares a folder for each
 * player of its slice and writes run.json. play keeps up to `jobs` children alive, waits for
 * whichever ends and starts that player's next session, so one player's sessions do not overlap. A
 * child answers through its exit status and through files, among them the end file from which
 * Run::ended takes the time and the level count. The merge command joins slices through the same
 * writeReport.
 */
#include "app/simulate/SimRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/simulate/NoSyncVfs.h"
#include "app/simulate/SimProfile.h"
#include "app/simulate/SimReport.h"
#include "app/simulate/SimSession.h"
#include "engine/core/QuitSignals.h"
#include "game/core/UserData.h"
#include "sandbox/cash/CashTiers.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Every player's first day starts on this local midnight (UTC+8), so that
// a run's dates, and with them its records, repeat exactly.
constexpr std::int64_t kFirstDayUtcMs = 1772380800000;  // 2026-03-02 00:00 at UTC+8
// Goes to each session with its start time, and must agree with the UTC+8 midnight in
// kFirstDayUtcMs.
constexpr int kUtcOffsetMinutes = 480;
constexpr std::int64_t kDayMs = 86400000;
// The least a player stays away between two sessions.
constexpr std::int64_t kLeastPauseMs = 60000;

const char* kUsage = R"(usage: puzzle simulate --players N --days D --profile NAME|FILE --seed S --out DIR
                       [--jobs J] [--shard K/M] [--tiers FILE] [--jni]
       puzzle simulate merge --out DIR RUN-DIR...

  --players N     simulated players (each on a data folder of its own)
  --days D        days each plays; between sessions the game ends and starts again
  --profile P     default, casual, keen, novideo, or a JSON file of profile fields
  --seed S        one seed repeats the run byte for byte
  --out DIR       where players/, summary.json, summary.csv and report.html go
  --jobs J        players played at once (default: the processors)
  --shard K/M     play only the K-th of M slices of the players (merge joins them)
  --tiers FILE    the cash service's withdrawal tiers (default: the sandbox's)
  --jni           the game reaches the desktop SDK through the phone's JNI side
)";

// splitmix64: one draw of a seed for each player, day and session.
std::uint32_t mix(std::uint64_t x) {
  // Without this addition an input of 0, which seed 0 gives for the first player's first session,
  // would stay 0 through the shifts and multiplications.
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  // The mask leaves 31 bits, so the seed also fits a signed int.
  return std::uint32_t((x ^ (x >> 31)) & 0x7fffffff);
}

// Takes the whole text or nothing: from_chars stops at the x of "12x", and p == e then refuses it.
// Empty text and numbers too large for an int fail through ec.
bool toInt(const char* s, int& out) {
  const char* e = s + std::strlen(s);
  auto [p, ec] = std::from_chars(s, e, out);
  return ec == std::errc() && p == e;
}

// A player's place in the run. day and session count from 0 and name the session to play or now
// playing; lastEndUtcMs is 0 until a session has reported its end.
struct Player {
  int index = 0;  // across the whole run (all shards)
  int day = 0, session = 0;
  std::int64_t lastEndUtcMs = 0;
  pid_t pid = 0;
  bool done = false;
  bool failed = false;
};

// What all sessions share. start and ended are const and change only the Player they are given.
struct Run {
  RunSettings settings;
  SimProfile profile;
  fs::path out;
  int jobs = 1;
  std::string exe;  // the executable, named in the sessions' command lines
  GameMain game = nullptr;

  fs::path folder(const Player& p) const { return out / "players" / playerName(p.index); }

  // With the default profile, session 2 of a day is planned at 540 + 2 * (6 + 180) = 912 minutes,
  // or 15:12. If the session before ended later than that allows, the start moves to a minute
  // after its end, so the player's clock does not run backwards.
  std::int64_t sessionStart(const Player& p) const {
    const double minutes = profile.dayStartHour * 60 + p.session * (profile.sessionMinutes + profile.pauseMinutes);
    const std::int64_t planned = kFirstDayUtcMs + p.day * kDayMs + std::int64_t(minutes * 60000);
    return p.lastEndUtcMs ? std::max(planned, p.lastEndUtcMs + kLeastPauseMs) : planned;
  }

  // Starts the player's next session; answers false when it could not start.
  bool start(Player& p) const {
    const fs::path dir = folder(p);
    SimSessionPlan plan;
    plan.profile = profile;
    // The session takes the lowest bits, the day starts at bit 6, the player at bit 20 and the
    // run's seed at bit 40. Shard and jobs have no part in it, so a player gets the same seeds
    // however the run is split.
    plan.seed = mix((std::uint64_t(settings.seed) << 40) ^ (std::uint64_t(p.index) << 20) ^
                    (std::uint64_t(p.day) << 6) ^ std::uint64_t(p.session));
    plan.player = p.index;
    plan.day = p.day;
    plan.session = p.session;
    plan.startUtcMs = sessionStart(p);
    plan.utcOffsetMinutes = kUtcOffsetMinutes;
    plan.records = (dir / "records.jsonl").string();
    plan.endFile = (dir / "session-end.txt").string();
    // The temporary stream closes at the end of the statement, so the plan is on file before the
    // child starts.
    std::ofstream(dir / "session.json") << plan.ToJson().dump(2) << '\n';
    std::vector<std::string> args{exe, "--headless", "--data-dir", (dir / "data").string(), "--sim-session",
                                  (dir / "session.json").string()};
    if (settings.jni) args.push_back("--jni");
    // These pointers lead into args, which must not change after this. The closing nullptr is not
    // counted in the argc passed below, as with main's own argv.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = (dir / "last-session.log").string();
    std::fflush(nullptr);  // nothing buffered here is written twice
    p.pid = ::fork();
    if (p.pid < 0) return false;
    // The child leaves this branch only through _exit, so it neither returns into the parent's
    // scheduling loop nor runs the parent's exit handlers.
    if (p.pid == 0) {
      // Truncated each time, so the log holds the player's last session only. The copies that dup2
      // makes on 1 and 2 do not inherit O_CLOEXEC.
      const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0) _exit(127);
      ::close(fd);
      // Called in the child and ahead of the game, so the parent process is left as it was.
      useNoSyncFileSystem();
      const int code = game(int(args.size()), argv.data());
      // _exit does not flush stdio, so without this the end of the log could be lost.
      std::fflush(nullptr);
      _exit(code);
    }
    return true;
  }

  // The session ended: the player's next, or done. Answers its levels.
  int ended(Player& p, int status) const {
    p.pid = 0;
    const fs::path dir = folder(p);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "\npuzzle simulate: player %d, day %d, session %d ended with %s %d (see %s)\n",
                   p.index + 1, p.day + 1, p.session + 1, WIFEXITED(status) ? "code" : "signal",
                   WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status),
                   (dir / "last-session.log").c_str());
      p.failed = true;
    }
    int levels = 0;
    // The end time feeds sessionStart for the next session; the levels serve only the progress
    // line and the closing figures, as the report counts from the records.
    std::ifstream(dir / "session-end.txt") >> p.lastEndUtcMs >> levels;
    // With 3 sessions a day, day 0 session 2 is followed by day 1 session 0.
    if (++p.session >= profile.sessionsPerDay) {
      p.session = 0;
      ++p.day;
    }
    // A failed player stops here even with days left; the records written so far still enter the
    // report.
    if (p.day >= settings.days || p.failed) p.done = true;
    return levels;
  }
};

// Rounds to whole seconds and shows at most two units: 3725 gives 1h02m, 75 gives 1m15s.
std::string clockText(double seconds) {
  char buf[32];
  const int s = int(seconds + 0.5);
  if (s >= 3600) std::snprintf(buf, sizeof buf, "%dh%02dm", s / 3600, s / 60 % 60);
  else if (s >= 60) std::snprintf(buf, sizeof buf, "%dm%02ds", s / 60, s % 60);
  else std::snprintf(buf, sizeof buf, "%ds", s);
  return buf;
}

int play(Run& run, std::vector<Player>& players) {
  const auto t0 = std::chrono::steady_clock::now();
  const int total = int(players.size());
  const int sessionsEach = run.settings.days * run.profile.sessionsPerDay;
  std::size_t next = 0;
  int running = 0, done = 0, sessionsDone = 0, levels = 0;
  double cpuSeconds = 0, peakMB = 0;
  // Points into `players`, so that vector must not grow or be reordered while sessions run.
  std::map<pid_t, Player*> byPid;
  // On a terminal the line is redrawn at each session's end; in a batch
  // job's log a line is added every ten seconds.
  const bool terminal = ::isatty(2);
  double lastShown = -1;
  auto progress = [&](bool last) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!terminal && !last && elapsed - lastShown < 10) return;
    lastShown = elapsed;
    // Progress is measured in sessions: 25 of 100 done after 60 seconds gives 60 / 0.25 - 60 = 180
    // seconds left. The least of 1 covers a slice that has no players.
    const double share = double(sessionsDone) / std::max(1, total * sessionsEach);
    std::string left = share > 0 ? clockText(elapsed / share - elapsed) : "?";
    std::fprintf(stderr, "%splayers %d/%d done, %d levels, %s elapsed, about %s left%s", terminal ? "\r" : "", done,
                 total, levels, clockText(elapsed).c_str(), last ? "0s" : left.c_str(),
                 terminal && !last ? "   " : "\n");
    std::fflush(stderr);
  };
  bool failed = false;
  while (done < total) {
    // Only a player's first session starts here; later ones start below, where the last ended.
    // After a quit signal no new player begins.
    while (running < run.jobs && next < players.size() && !engine::quitsignals::received()) {
      Player& p = players[next++];
      if (!run.start(p)) {
        std::fprintf(stderr, "puzzle simulate: could not start %s\n", run.exe.c_str());
        p.done = p.failed = true;
        ++done;
        continue;
      }
      byPid[p.pid] = &p;
      ++running;
    }
    // Nothing runs and nothing more may start, as after a quit signal, so there is no child to
    // wait for.
    if (running == 0) break;
    int status = 0;
    rusage usage{};
    const pid_t pid = ::wait4(-1, &status, 0, &usage);
    if (pid < 0) {
      // A signal can interrupt the wait. Going round again lets the fill loop see the quit flag,
      // while children still running are collected as usual.
      if (errno == EINTR) continue;
      break;
    }
    auto it = byPid.find(pid);
    if (it == byPid.end()) continue;
    Player& p = *it->second;
    byPid.erase(it);
    --running;
    ++sessionsDone;
    cpuSeconds += usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024.
    peakMB = std::max(peakMB, usage.ru_maxrss / 1024.0);
    levels += run.ended(p, status);
    // After a quit signal the player ends with this session, so that `running` falls to 0 and the
    // loop can finish.
    if (engine::quitsignals::received()) p.done = true;
    // A player who is not done goes on at once in the place just freed, so players under way
    // finish before new ones begin.
    if (p.done) {
      ++done;
      failed = failed || p.failed;
    } else if (run.start(p)) {
      byPid[p.pid] = &p;
      ++running;
    } else {
      p.done = p.failed = true;
      ++done;
      failed = true;
    }
    progress(false);
  }
  progress(true);
  std::fprintf(stderr, "puzzle simulate: %d sessions, %d levels in %.1f CPU seconds (%.0f levels a CPU second), "
               "a session process at most %.0f MB\n", sessionsDone, levels, cpuSeconds,
               cpuSeconds > 0 ? levels / cpuSeconds : 0.0, peakMB);
  if (engine::quitsignals::received()) {
    std::fprintf(stderr, "puzzle simulate: stopped before the end; the report covers the players done\n");
    // Follows the shell's convention for a process ended by a signal: a value of 2 gives 130.
    return 128 + engine::quitsignals::received();
  }
  return failed ? 1 : 0;
}

// What the game's reward formulas draw from, as this executable has them.
json formulaInputs() {
  // A float widened to double shows stray digits: 0.3f becomes 0.3000000119. Rounding to 4 places
  // keeps run.json readable.
  auto yuan = [](float v) { return std::round(double(v) * 10000) / 10000; };
  json tables = json::array();
  for (const UserData::RewardTable& t : UserData::RewardTables()) {
    json byTier = json::array();
    for (int i = 0; i < 4; ++i) byTier.push_back({yuan(t.low[i]), yuan(t.high[i])});
    tables.push_back({{"name", t.name}, {"factorOfPlain", t.factor}, {"byBalanceTier", byTier}});
  }
  return {{"balanceTiersUpTo", {100, 200, 298}},
          {"newPlayer", yuan(UserData::NewPlayerHb)},
          {"taskPlain", yuan(UserData::TaskHbNum())},
          {"tables", tables}};
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Answers 2 for wrong input, 1 when the folders, the executable's path or the report fail, else
// play's code. Input is checked before the first folder is made, so a refused call leaves nothing
// behind.
int runSimulation(int argc, char** argv, GameMain game) {
  Run run;
  run.game = game;
  std::string profileName = "default", tiersFile, out;
  std::optional<int> players, days, seed;
  int shardK = 1, shardM = 1;
  // hardware_concurrency may answer 0 when the count is unknown, hence the least of 1.
  run.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i onto the value, so the loop does not take it for an option; nullptr when the option
    // stands last.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    auto number = [&](std::optional<int>& into, int least) {
      const char* v = value();
      int n = 0;
      if (!v || !toInt(v, n) || n < least) {
        std::cerr << "puzzle simulate: " << a << " needs a whole number from " << least << "\n";
        return false;
      }
      into = n;
      return true;
    };
    if (a == "--players") {
      if (!number(players, 1)) return 2;
    } else if (a == "--days") {
      if (!number(days, 1)) return 2;
    } else if (a == "--seed") {
      if (!number(seed, 0)) return 2;
    } else if (a == "--jobs") {
      std::optional<int> j;
      if (!number(j, 1)) return 2;
      run.jobs = *j;
    } else if (a == "--jni") {
      run.settings.jni = true;
    } else if (a == "--profile" || a == "--out" || a == "--tiers" || a == "--shard") {
      const char* v = value();
      if (!v) {
        std::cerr << "puzzle simulate: " << a << " needs a value\n";
        return 2;
      }
      if (a == "--profile") profileName = v;
      else if (a == "--out") out = v;
      else if (a == "--tiers") tiersFile = v;
      else if (std::sscanf(v, "%d/%d", &shardK, &shardM) != 2 || shardM < 1 || shardK < 1 || shardK > shardM) {
        std::cerr << "puzzle simulate: --shard needs K/M with 1 <= K <= M, not " << v << "\n";
        return 2;
      }
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "puzzle simulate: unknown option " << a << "\n\n" << kUsage;
      return 2;
    }
  }
  // The optionals tell a missing seed from seed 0, which is allowed.
  if (!players || !days || !seed || out.empty()) {
    std::cerr << "puzzle simulate: --players, --days, --seed and --out are needed\n\n" << kUsage;
    return 2;
  }
  std::string error;
  auto profile = SimProfile::Named(profileName, error);
  if (!profile) {
    std::cerr << "puzzle simulate: " << error << "\n";
    return 2;
  }
  run.profile = *profile;
  run.settings.players = *players;
  run.settings.days = *days;
  run.settings.seed = std::uint32_t(*seed);
  run.settings.shard = std::to_string(shardK) + "/" + std::to_string(shardM);
  run.settings.profile = profile->ToJson();
  const fs::path tiers = tiersFile.empty() ? sandbox::CashTiers::DefaultFile() : fs::path(tiersFile);
  // A file that cannot be opened reads as empty text, which does not parse either, so one check
  // covers both cases.
  json tiersJson = json::parse(readFile(tiers), nullptr, false);
  if (tiersJson.is_discarded()) {
    std::cerr << "puzzle simulate: cannot read the tiers file " << tiers << "\n";
    return 2;
  }
  run.settings.tiers = tiersJson;
  run.settings.formulas = formulaInputs();
  run.out = out;
  std::error_code ec;
  if (fs::exists(run.out / "players", ec)) {
    std::cerr << "puzzle simulate: " << out << " already holds a run; give an empty or new folder\n";
    return 2;
  }
  char self[4096];
  // readlink writes no closing zero, so the length has to come from its answer.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    std::cerr << "puzzle simulate: cannot find its own executable\n";
    return 1;
  }
  run.exe.assign(self, std::size_t(n));

  std::vector<Player> list;
  // K counts from 1: with 7 players, shard 2/3 plays indices 1 and 4. The index stays that of the
  // whole run, so slices have different folders and seeds.
  for (int i = 0; i < *players; ++i)
    if (i % shardM == shardK - 1) list.push_back(Player{i});
  for (const Player& p : list) {
    fs::create_directories(run.folder(p) / "data", ec);
    if (ec) {
      std::cerr << "puzzle simulate: cannot make " << run.folder(p) << ": " << ec.message() << "\n";
      return 1;
    }
    // Made absolute, so that the path holds whatever folder it is later read from.
    json config = {{"sdk", {{"tiersFile", fs::absolute(tiers).string()}}}};
    std::ofstream(run.folder(p) / "data" / "config.json") << config.dump() << '\n';
  }
  // Has to exist before writeReport, which reads the settings back from it, here and when slices
  // are merged.
  std::ofstream(run.out / "run.json") << run.settings.ToJson().dump(2) << '\n';
  const int code = play(run, list);
  // The report is written even after failed or stopped sessions; if it fails, 1 replaces play's
  // code.
  if (!writeReport(run.out, {run.out})) return 1;
  std::fprintf(stderr, "puzzle simulate: %s\n", (run.out / "report.html").c_str());
  return code;
}

int runMerge(int argc, char** argv) {
  fs::path out;
  std::vector<fs::path> runs;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    // Whatever is not --out with a value counts as a run folder.
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else runs.emplace_back(a);
  }
  if (out.empty() || runs.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  return writeReport(out, runs) ? 0 : 1;
}

}  // namespace

int runSimulateCommand(int argc, char** argv, GameMain game) {
  if (argc > 2 && std::strcmp(argv[2], "merge") == 0) {
    // merge's arguments follow the word itself.
    std::vector<char*> rest{argv[0], argv[1]};
    // The word is dropped but the first two arguments stay, so runMerge can start at index 2 as
    // runSimulation does.
    for (int i = 3; i < argc; ++i) rest.push_back(argv[i]);
    return runMerge(int(rest.size()), rest.data());
  }
  return runSimulation(argc, argv, game);
}
