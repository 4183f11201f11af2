// `puzzle simulate` as a designer runs it: a few seeded players over two
// days through the real game, their records, ledgers and the run's report.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "support/RunPuzzle.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A file that can't be opened reads as an empty string, not as an error. Binary mode leaves line
// ends alone, so comparisons of two results are byte for byte.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Parses each line as a JSON document of its own. A malformed line throws and so fails the test,
// while a missing file gives an empty list, over which a caller's loop checks nothing.
std::vector<json> records(const fs::path& run, const std::string& player) {
  std::vector<json> out;
  std::istringstream lines(readAll(run / "players" / player / "records.jsonl"));
  for (std::string line; std::getline(lines, line);) out.push_back(json::parse(line));
  return out;
}

// A shell command's output.
std::string shell(const std::string& cmd) {
  // Collects standard output only, so a caller that wants error output too adds 2>&1 to the
  // command. The exit status is dropped, and a pipe that can't be opened gives an empty string.
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

// Two sessions a day long enough for the daily withdrawal's 100 levels.
const char* kEveryPathProfile =
    R"({"name": "every path", "sessionsPerDay": 2, "sessionMinutes": 18, "pauseMinutes": 30, "multipliedShare": 0.8})";

// The profile goes into the command line unquoted: it can be a built-in name, a path, or a path
// followed by further options. The seed is fixed, so two calls with the same arguments describe
// the same run.
testsupport::PuzzleRun simulate(const fs::path& out, const std::string& profile, int players, int days) {
  return testsupport::runPuzzle("simulate --players " + std::to_string(players) + " --days " + std::to_string(days) +
                                    " --profile " + profile + " --seed 11 --jobs 4 --out " + out.string(),
                                "", testsupport::Logs::Kept);
}

}  // namespace

TEST(Simulate, SeededPlayersOverTwoDaysTakeEveryPathAndRepeatByteForByte) {
  testsupport::ScratchDir dir;
  const fs::path profile = dir.path() / "profile.json";
  std::ofstream(profile) << kEveryPathProfile;
  const fs::path first = dir.path() / "first", second = dir.path() / "second";
  const auto run = simulate(first, profile.string(), 2, 2);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("players 2/2 done"), std::string::npos) << run.out;

  for (const char* player : {"p0001", "p0002"}) {
    SCOPED_TRACE(player);
    std::set<std::string> paths;
    // Days count from 1, so in this two-day run the key 2 holds what came after the night.
    std::map<int, std::set<std::string>> pathsOfDay;
    bool timedFirstOnDayTwo = false;
    for (const json& r : records(first, player)) {
      // The kind is tested before the path is read: r is const, and the library's const operator[]
      // has no defined result for an absent key.
      if (r["kind"] != "money") continue;
      paths.insert(r["path"].get<std::string>());
      pathsOfDay[r["day"].get<int>()].insert(r["path"].get<std::string>());
      // Only session 1 counts. A timed packet in session 2 could have become ready during the day
      // and would say nothing about the night.
      if (r["day"] == 2 && r["session"] == 1 && r["path"] == "timed") timedFirstOnDayTwo = true;
    }
    for (const char* path : {"newplayer", "level", "multiplied", "special", "timed", "task", "wheel", "backflow",
                             "withdrawal"})
      EXPECT_TRUE(paths.count(path)) << "no " << path << " in the record";
    // The night's pause: the daily withdrawal is there again and the timed packets are ready.
    EXPECT_TRUE(pathsOfDay[2].count("wheel"));
    EXPECT_TRUE(timedFirstOnDayTwo);
    // Each player keeps a data folder of its own under the run, so the ledger check opens it as it
    // would any game's data, once the simulation has ended.
    const auto check = testsupport::runPuzzle("prefs ledger --check --data-dir " +
                                              (first / "players" / player / "data").string());
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_NE(check.out.find("ledger: clean"), std::string::npos) << check.out;
  }
  const json summary = json::parse(readAll(first / "summary.json"));
  EXPECT_EQ(summary["players"], 2);
  // The sum over 2 players and 2 days: more than 200 means over 50 levels per player and day on
  // average.
  EXPECT_GT(summary["levels"].get<int>(), 200);
  EXPECT_EQ(summary["run"]["profile"]["name"], "every path");
  EXPECT_FALSE(summary["run"]["tiers"]["conditionList"].empty());

  // Only the output folder differs from the first run, so neither its path nor the time of day may
  // get into the five files compared below.
  ASSERT_EQ(simulate(second, profile.string(), 2, 2).code, 0);
  for (const char* file : {"summary.json", "summary.csv", "report.html", "players/p0001/records.jsonl",
                           "players/p0002/records.jsonl"})
    EXPECT_TRUE(readAll(first / file) == readAll(second / file)) << file << " differs between two runs of one seed";
#ifdef PUZZLE_JNI_CLASSES
  // Through the phone's JNI side the players play the very same game.
  const fs::path jni = dir.path() / "jni";
  // The extra option rides along in the profile argument. Only the CSV and the records are
  // compared here; summary.json and report.html are not held to be equal.
  ASSERT_EQ(simulate(jni, profile.string() + " --jni", 2, 2).code, 0);
  for (const char* file : {"summary.csv", "players/p0001/records.jsonl", "players/p0002/records.jsonl"})
    EXPECT_TRUE(readAll(first / file) == readAll(jni / file)) << file << " differs with --jni";
#endif
}

TEST(Simulate, APlayerWhoNeverWatchesOpensNoRewardedVideo) {
  testsupport::ScratchDir dir;
  const auto run = simulate(dir.path() / "run", "novideo", 1, 1);
  ASSERT_EQ(run.code, 0) << run.out;
  // Summed over the sessions for the check after the loop. Without it a run that wrote no session
  // records would pass, as the checks inside the loop would never be reached.
  int levels = 0;
  for (const json& r : records(dir.path() / "run", "p0001")) {
    if (r["kind"] == "money") {
      EXPECT_NE(r["path"], "multiplied");
    }
    if (r["kind"] != "session") continue;
    levels += r["levels"].get<int>();
    EXPECT_EQ(r["rewardedVideos"], 0);
    // Looks for the key itself, so an entry with a count of zero would fail too: an ad place that
    // was not used has to be absent.
    EXPECT_FALSE(r["ads"].contains("gold_mfzs"));
    EXPECT_FALSE(r["ads"].contains("extra_mfzs"));
  }
  // Each session stops where the special level would play its video.
  EXPECT_GE(levels, 3);
}

TEST(Simulate, BadArgumentsAreSaidAndNothingIsRun) {
  testsupport::ScratchDir dir;
  // The cases share this folder, so a single look after the loop tells whether any of them started
  // a run.
  const std::string out = " --out " + (dir.path() / "run").string();
  const fs::path typo = dir.path() / "typo.json", wrong = dir.path() / "wrong.json", full = dir.path() / "full.json";
  std::ofstream(typo) << R"({"multipliedShar": 0.7})";
  std::ofstream(wrong) << R"({"multipliedShare": 1.5})";
  // Ten sessions of 60 minutes are 600 minutes, and the nine pauses between them add 1080. That
  // makes 1680 minutes, while a day has 1440.
  std::ofstream(full) << R"({"sessionsPerDay": 10, "sessionMinutes": 60, "pauseMinutes": 120})";
  // Complete and valid by itself, so a case that appends one option to it can be refused for that
  // option alone.
  const std::string one = "--players 1 --days 1 --seed 1";
  const struct {
    std::string args, said;
  } cases[] = {
      {"--players 0 --days 1 --seed 1", "--players needs a whole number from 1"},
      {one + " --profile nosuch", "no profile named nosuch"},
      {one + " --profile " + typo.string(), "unknown profile field: multipliedShar"},
      {one + " --profile " + wrong.string(), "multipliedShare must be from 0 to 1"},
      {one + " --profile " + full.string(), "do not fit into one day"},
      {one + " --shard 3/2", "--shard needs K/M"},
      {"--players 1 --seed 1", "are needed"},
  };
  for (const auto& c : cases) {
    const auto run = testsupport::runPuzzle("simulate " + c.args + out, "", testsupport::Logs::Kept);
    // Exit code 2 stands for bad arguments; a merge that refuses its folders exits with 1.
    EXPECT_EQ(run.code, 2) << c.args << ": " << run.out;
    EXPECT_NE(run.out.find(c.said), std::string::npos) << c.args << ": " << run.out;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "run" / "players"));
}

// The report in a real browser: every plot is drawn without a script error
// (the page marks its body once the last one is made). Its screenshot is
// left beside the run for a look (SIMULATE_SHOT=file keeps a copy).
TEST(Simulate, TheReportRendersItsPlotsInHeadlessChromium) {
  if (!fs::exists("/usr/bin/chromium")) GTEST_SKIP() << "chromium is not installed (./dev installs it)";
  testsupport::ScratchDir dir;
  const fs::path run = dir.path() / "run";
  ASSERT_EQ(simulate(run, "casual", 2, 2).code, 0);
  // The time limit ends a browser that hangs. Chromium won't start as root with its sandbox on,
  // hence the extra switch for that user. A profile folder in the scratch directory keeps the run
  // apart from the user's own browser, and logging to stderr brings out the page's script errors.
  const std::string browser = std::string("timeout 120 /usr/bin/chromium --headless --disable-gpu ") +
                              (::geteuid() == 0 ? "--no-sandbox " : "") + "--user-data-dir=" +
                              (dir.path() / "browser").string() + " --enable-logging=stderr --v=0 ";
  const std::string page = "file://" + (run / "report.html").string();
  // The page's final DOM and the browser's log arrive in one string, so the render mark and any
  // uncaught error can both be searched for in it.
  const auto dom = shell(browser + "--dump-dom " + page + " 2>&1");
  EXPECT_NE(dom.find("data-rendered=\"yes\""), std::string::npos) << dom.substr(0, 4000);
  EXPECT_EQ(dom.find("Uncaught"), std::string::npos) << dom.substr(0, 4000);
  EXPECT_NE(dom.find("<div id=\"trouble\"></div>"), std::string::npos);  // no "Chart.js is missing"
  const fs::path shot = run / "report.png";
  shell(browser + "--window-size=1400,2400 --screenshot=" + shot.string() + " " + page +
                             " >/dev/null 2>&1");
  // file_size throws when no screenshot was written, which fails the test as well; the browser's
  // own exit status is not looked at.
  EXPECT_GT(fs::file_size(shot), 50000u);
  // Without the overwrite option a copy left by an earlier run would make copy_file throw.
  if (const char* keep = std::getenv("SIMULATE_SHOT")) fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
}

// Slices of a run, merged, give the report of the whole run.
TEST(Simulate, SlicesMergedGiveTheWholeRunsReport) {
  testsupport::ScratchDir dir;
  const fs::path whole = dir.path() / "whole", one = dir.path() / "one", two = dir.path() / "two",
                 merged = dir.path() / "merged";
  // Ends in the option that takes a folder, so each run appends its own. Everything else is
  // shared, which is what makes the two slices parts of the whole run.
  const std::string args = " --players 3 --days 1 --profile casual --seed 5 --jobs 3 --out ";
  ASSERT_EQ(testsupport::runPuzzle("simulate" + args + whole.string()).code, 0);
  ASSERT_EQ(testsupport::runPuzzle("simulate --shard 1/2" + args + one.string()).code, 0);
  ASSERT_EQ(testsupport::runPuzzle("simulate --shard 2/2" + args + two.string()).code, 0);
  // Players are dealt out in turn and keep their numbers from the whole run: 1 and 3 go to the
  // first slice, 2 to the second. The slices therefore have no player folder in common.
  EXPECT_TRUE(fs::exists(one / "players" / "p0001") && fs::exists(one / "players" / "p0003"));
  EXPECT_TRUE(fs::exists(two / "players" / "p0002") && !fs::exists(two / "players" / "p0001"));
  const auto merge = testsupport::runPuzzle("simulate merge --out " + merged.string() + " " + one.string() + " " +
                                            two.string(), "", testsupport::Logs::Kept);
  ASSERT_EQ(merge.code, 0) << merge.out;
  for (const char* file : {"summary.json", "summary.csv", "report.html"})
    EXPECT_TRUE(readAll(whole / file) == readAll(merged / file)) << file << " of the merged slices differs";
  // A folder of another run is not a slice of this one.
  const fs::path other = dir.path() / "other";
  // Differs from the second slice only in its seed, 6 instead of 5, so the refusal can't come from
  // the player count, the profile or the slice number.
  ASSERT_EQ(testsupport::runPuzzle("simulate --players 3 --days 1 --profile casual --seed 6 --jobs 3 --shard 2/2 --out " +
                                   other.string()).code, 0);
  const auto refused = testsupport::runPuzzle("simulate merge --out " + (dir.path() / "bad").string() + " " +
                                              one.string() + " " + other.string(), "", testsupport::Logs::Kept);
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.out.find("is not a slice of the same run"), std::string::npos) << refused.out;
}
