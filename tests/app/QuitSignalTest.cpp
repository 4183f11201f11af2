// SIGTERM and SIGINT end a run promptly and cleanly, headless or windowed:
// the process exits by itself (128 + the signal) with the store committed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"
#include "game/core/UserData.h"
#include "support/ChildProcess.h"
#include "support/RunPuzzle.h"
#include "support/ScratchDir.h"

using testsupport::ChildProcess;

namespace {

std::string puzzle() { return std::string(PUZZLE_BINARY_DIR) + "/app/puzzle"; }

int storedLevel(const testsupport::ScratchDir& dir) {
  auto r = testsupport::runPuzzle("prefs get LevelNum --data-dir " + dir.path().string());
  return r.code == 0 ? std::atoi(r.out.c_str()) : -1;
}

// The level reached and the balance a data folder kept, read as the next start would.
struct Kept {
  int levelNum = -1;
  int balance = -1;
};

Kept keptIn(const std::filesystem::path& dir) {
  engine::PrefStore store((dir / "prefs.db").string());
  engine::PrefStore::setCurrent(&store);
  const Kept kept{UserData::LevelNum, UserData::redTicket};
  engine::PrefStore::setCurrent(nullptr);
  return kept;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace

TEST(QuitSignal, SigtermEndsALongHeadlessAutoplayAfterTheLevelInHand) {
  testsupport::ScratchDir dir;
  ChildProcess p({puzzle(), "--headless", "--autoplay", "300", "--data-dir", dir.path().string()});
  ASSERT_TRUE(p.started());
  // Once the first level is reported the run is well under way.
  std::string lines;
  for (auto line = p.readLine(); line; line = p.readLine()) {
    lines += *line + "\n";
    if (line->rfind("level 1:", 0) == 0) break;
  }
  ASSERT_NE(lines.find("level 1: solved"), std::string::npos) << lines;
  ASSERT_TRUE(p.sendSignal(SIGTERM));
  for (auto line = p.readLine(); line; line = p.readLine()) lines += *line + "\n";
  auto code = p.wait();
  ASSERT_TRUE(code);
  EXPECT_FALSE(p.killedBySignal()) << "the run ends by itself";
  EXPECT_EQ(*code, 128 + SIGTERM);
  EXPECT_EQ(lines.find("level 300:"), std::string::npos) << lines;
  EXPECT_GE(storedLevel(dir), 1) << "the levels won are kept";
}

TEST(QuitSignal, SigintEndsAnAutomationRunHeadlessOrWindowed) {
  for (bool headless : {true, false}) {
    SCOPED_TRACE(headless ? "headless" : "windowed");
    testsupport::ScratchDir dir;
    std::vector<std::string> argv = {puzzle(), "--automation", "--data-dir", dir.path().string()};
    if (headless) argv.push_back("--headless");
    ChildProcess p(argv);
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.writeLine(R"({"cmd":"prefs.set","key":"LevelNum","type":"int","value":7})"));
    auto answer = p.readLine();
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->find("\"ok\":true"), std::string::npos) << *answer;
    // Standard input stays open: only the signal can end this run.
    ASSERT_TRUE(p.sendSignal(SIGINT));
    auto code = p.wait();
    ASSERT_TRUE(code);
    EXPECT_FALSE(p.killedBySignal());
    EXPECT_EQ(*code, 128 + SIGINT);
    EXPECT_EQ(storedLevel(dir), 7);
  }
}

// A SIGTERM can land in any frame, also in the one whose commit pays a level
// or a claim. Sent at each commit of a short run in turn, it ends the run as
// a shell's would, and every line the run printed agrees with what the store
// kept: a level paid in the quit's very frame is reported paid with its
// tickets, one the quit came before says so ("reward not taken: stopped"),
// no claim is reported as a failed one, and the last balance reported is the
// balance kept.
TEST(QuitSignal, ASigtermAtAnyCommitReportsEveryRewardAsTheStoreKeptIt) {
  // Two levels with this seed: the new player's reward, a red packet taken
  // multiplied, and the timed packets and a task between them.
  const std::string play = "--headless --autoplay 2 --claims --seed 3 --data-dir ";
  testsupport::ScratchDir root;
  const auto traced =
      testsupport::runPuzzle(play + (root.path() / "traced").string(), "PUZZLE_TRACE_COMMITS=1", testsupport::Logs::Kept);
  ASSERT_EQ(traced.code, 0) << traced.out;
  const int commits = count(traced.out, "store commit ");
  ASSERT_GT(commits, 5) << traced.out;

  std::vector<testsupport::PuzzleRun> runs(commits);
  auto folder = [&root](std::size_t i) { return root.path() / ("quit-" + std::to_string(i + 1)); };
  testsupport::inLanes(runs.size(), [&](std::size_t i) {
    runs[i] = testsupport::runPuzzle(play + folder(i).string(), "PUZZLE_TERM_AT_COMMIT=" + std::to_string(i + 1));
  });

  const std::regex balance(R"(balance (\d+) tickets)");
  int stoppedBeforePaid = 0, paidLevels = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("SIGTERM at commit " + std::to_string(i + 1) + ":\n" + runs[i].out);
    // (The last commit is the closing save, after the run has played out.)
    const bool playedOut = runs[i].out.find("autoplay: 2 levels") != std::string::npos;
    EXPECT_TRUE(runs[i].code == 128 + SIGTERM || (playedOut && runs[i].code == 0)) << runs[i].code;
    const Kept kept = keptIn(folder(i));
    int lastBalance = 0;
    std::istringstream lines(runs[i].out);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("level ", 0) == 0) {
        const int level = std::atoi(line.c_str() + 6);
        if (line.find(", reward not taken: stopped") != std::string::npos) {
          EXPECT_LT(kept.levelNum, level) << line;
          ++stoppedBeforePaid;
        } else {
          EXPECT_GE(kept.levelNum, level) << line;
          EXPECT_NE(line.find(" tickets, balance "), std::string::npos) << line;
          ++paidLevels;
        }
      }
      if (line.rfind("claim: ", 0) == 0) EXPECT_EQ(line.find("NOT paid"), std::string::npos) << line;
      std::smatch m;
      if (std::regex_search(line, m, balance)) lastBalance = std::stoi(m[1]);
    }
    EXPECT_EQ(kept.balance, lastBalance);
  }
  // The quits came before a reward was paid as well as after.
  EXPECT_GT(stoppedBeforePaid, 0);
  EXPECT_GT(paidLevels, 0);
}
