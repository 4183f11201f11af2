// A phone's system may kill the game at any moment. The real game, playing
// headless (levels with every kind of level reward, timed packets, task
// claims and the daily wheel), is killed with SIGKILL just before each of its
// commits in turn and started again on the same data folder: every won level
// and every claim is paid exactly once, and the ledger explains the balance.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"
#include "game/core/MoneyLedger.h"
#include "game/core/UserData.h"
#include "support/RunPuzzle.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PuzzleRun;

// Four levels with this seed take the new-player reward, a multiplied, a
// plain and the special level's forced-video packet, and between them all
// four timed packets, two tasks and the daily wheel.
const std::string kPlay = "--headless --autoplay 4 --claims --seed 3";
// After a kill the game plays on a little: an unpaid level is won again.
const std::string kPlayOn = "--headless --autoplay 1 --claims --seed 5";

std::string dataDir(const fs::path& dir) { return " --data-dir " + dir.string(); }

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// What a data folder holds after the runs, read as the next start would.
struct Outcome {
  MoneyLedger::Check check;
  int levelNum = 0;
  int timedRows = 0, timedCounting = 0;  // timed packets paid, and counting down
  int taskRows = 0, tasksLeft = 0;
  int wheelRows = 0, wheelAmounts = 0;
  bool dailyTierTaken = false;
  int newPlayerRows = 0;
  bool newPlayerMarked = false;
};

Outcome outcomeOf(const fs::path& dir) {
  engine::PrefStore store((dir / "prefs.db").string());
  engine::PrefStore::setCurrent(&store);
  Outcome o;
  const auto rows = MoneyLedger::Rows();
  o.check = MoneyLedger::CheckRows(rows, UserData::redTicket);
  o.levelNum = UserData::LevelNum;
  for (const LedgerRow& r : rows) {
    o.timedRows += r.kind == LedgerKind::Timed;
    o.taskRows += r.kind == LedgerKind::Task;
    o.wheelRows += r.kind == LedgerKind::Wheel;
    o.newPlayerRows += r.kind == LedgerKind::NewPlayer;
  }
  for (const auto& e : store.list())
    if (e.key.starts_with("TimeHbTimeHb") && e.value == "1") ++o.timedCounting;
  o.tasksLeft = count(store.getString("TaskDatas"), "\"msg\":");
  o.wheelAmounts = count(store.getString("TurntableAmountList"), "\"amount\":");
  o.dailyTierTaken = store.getInt("EveryDayTX100") == 1;
  o.newPlayerMarked = UserData::IsNewPlayer == 1;
  engine::PrefStore::setCurrent(nullptr);
  return o;
}

}  // namespace

TEST(KilledPayments, AKillBeforeAnyCommitPaysEveryLevelAndEveryClaimOnce) {
  testsupport::ScratchDir root;
  // A player who has played 99 levels today: the next one opens the daily wheel.
  const fs::path base = root.path() / "base";
  ASSERT_EQ(testsupport::runPuzzle("--headless --autoplay 0" + dataDir(base)).code, 0);
  ASSERT_EQ(testsupport::runPuzzle("prefs set EveryDayTXTaskNum int 99" + dataDir(base)).code, 0);
  int tasks = 0;
  {
    engine::PrefStore store((base / "prefs.db").string());
    tasks = count(store.getString("TaskDatas"), "\"msg\":");
  }
  ASSERT_GT(tasks, 2);

  // Once through without a kill, its commits numbered.
  const fs::path traced = root.path() / "traced";
  fs::copy(base, traced, fs::copy_options::recursive);
  PuzzleRun trace = testsupport::runPuzzle(kPlay + dataDir(traced), "PUZZLE_TRACE_COMMITS=1", testsupport::Logs::Kept);
  ASSERT_EQ(trace.code, 0) << trace.out;
  for (const char* path : {"reward new player", "reward multiplied", "reward plain", "reward forced video",
                           "claim: timed packet, +", "claim: task, +", "claim: wheel, +"})
    EXPECT_NE(trace.out.find(path), std::string::npos) << path << "\n" << trace.out;
  const int commits = count(trace.out, "store commit ");
  ASSERT_GT(commits, 10);

  // Killed before commit k (one more than the run made: not killed at all),
  // then started again on the same folder.
  std::vector<fs::path> folders;
  for (int k = 1; k <= commits + 1; ++k) {
    folders.push_back(root.path() / ("killed-" + std::to_string(k)));
    fs::copy(base, folders.back(), fs::copy_options::recursive);
  }
  std::vector<int> killedCodes(folders.size()), againCodes(folders.size());
  testsupport::inLanes(folders.size(), [&](std::size_t i) {
    const std::string kill = "PUZZLE_KILL_BEFORE_COMMIT=" + std::to_string(i + 1);
    killedCodes[i] = testsupport::runPuzzle(kPlay + dataDir(folders[i]), kill).code;
    againCodes[i] = testsupport::runPuzzle(kPlayOn + dataDir(folders[i])).code;
  });

  int killed = 0;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    SCOPED_TRACE("killed before commit " + std::to_string(i + 1));
    killed += killedCodes[i] != 0;  // a signal's end (the shell's 137 or no exit code)
    EXPECT_EQ(againCodes[i], 0);
    const Outcome o = outcomeOf(folders[i]);
    EXPECT_TRUE(o.check.clean()) << o.check.Text();
    EXPECT_EQ(o.levelNum, o.check.levelRewards) << "levels settled and level rewards in the ledger";
    EXPECT_EQ(o.newPlayerRows, 1);
    EXPECT_TRUE(o.newPlayerMarked);
    EXPECT_EQ(o.timedRows, o.timedCounting) << "each paid timed packet counts down, each counting one was paid";
    EXPECT_EQ(o.taskRows, tasks - o.tasksLeft) << "each task that left the queue was paid once";
    EXPECT_EQ(o.wheelRows + o.wheelAmounts, o.dailyTierTaken ? 1 : 0) << "the daily tier took one prize";
  }
  // (A loopback answer that comes a little later can move a commit or two.)
  EXPECT_GE(killed, commits - 2) << "every run but the last is killed";

  // The shell user's check agrees.
  PuzzleRun check = testsupport::runPuzzle("prefs ledger --check" + dataDir(folders.front()));
  EXPECT_EQ(check.code, 0) << check.out;
}
