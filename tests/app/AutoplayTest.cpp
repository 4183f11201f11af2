// `puzzle --headless --autoplay N` plays levels of the game scene through
// pointer input alone and reports each one.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/RunPuzzle.h"
#include "support/ScratchDir.h"

namespace {
using testsupport::PuzzleRun;
PuzzleRun autoplay(const std::string& args) { return testsupport::runPuzzle("--headless " + args); }
}  // namespace

TEST(Autoplay, PlaysLevelsLikeAPlayerAndTheLevelNumberAdvances) {
  testsupport::ScratchDir dir;
  const std::string data = " --data-dir " + dir.path().string();
  PuzzleRun r = autoplay("--autoplay 3" + data + " --screenshot " + (dir.path() / "shot.png").string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("level 1: solved, 3 pieces, 3 drags"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("level 2: solved"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("level 3: solved"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot-held.png"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot-done.png"));
  // The next run goes on from the stored level.
  PuzzleRun again = autoplay("--autoplay 1" + data);
  ASSERT_EQ(again.code, 0) << again.out;
  EXPECT_NE(again.out.find("level 4: solved"), std::string::npos) << again.out;
}

namespace {
// The per-level lines of a run (other output, such as log lines, left out).
std::string levelLines(const std::string& out) {
  std::string lines;
  std::size_t at = 0;
  while ((at = out.find("level ", at)) != std::string::npos) {
    const std::size_t end = out.find('\n', at);
    if (at == 0 || out[at - 1] == '\n') lines += out.substr(at, end - at) + "\n";
    at = end;
  }
  return lines;
}
}  // namespace

TEST(Autoplay, TakesEveryRedPacketAndOneSeedRepeatsTheRun) {
  testsupport::ScratchDir a, b;
  PuzzleRun first = autoplay("--autoplay 9 --seed 4 --data-dir " + a.path().string());
  PuzzleRun second = autoplay("--autoplay 9 --seed 4 --data-dir " + b.path().string());
  ASSERT_EQ(first.code, 0) << first.out;
  ASSERT_EQ(second.code, 0) << second.out;
  const std::string lines = levelLines(first.out);
  EXPECT_EQ(lines, levelLines(second.out));
  // Each level says how its red packet was taken, what it paid and the balance.
  int levels = 0;
  for (std::size_t at = 0; (at = lines.find("level ", at)) != std::string::npos; ++at) {
    const std::string line = lines.substr(at, lines.find('\n', at) - at);
    EXPECT_NE(line.find(", reward "), std::string::npos) << line;
    EXPECT_NE(line.find(" tickets, balance "), std::string::npos) << line;
    ++levels;
  }
  EXPECT_EQ(levels, 9);
}

TEST(Autoplay, LongerIdleStepsReachTheSameOutcomeAsFrameByFrame) {
  // The lines without their simulated seconds, which the step size moves.
  auto outcome = [](const std::string& out) {
    std::string lines = levelLines(out), kept;
    std::size_t at = 0;
    while (at < lines.size()) {
      const std::size_t end = lines.find('\n', at);
      std::string line = lines.substr(at, end - at);
      const std::size_t drags = line.find(" drags, ");
      const std::size_t secs = line.find(" s, ", drags);
      if (drags != std::string::npos && secs != std::string::npos) line.erase(drags + 7, secs + 3 - (drags + 7));
      kept += line + "\n";
      at = end + 1;
    }
    return kept;
  };
  auto frames = [](const std::string& out) {
    const std::size_t at = out.find(" levels in ");
    return at == std::string::npos ? 0L : std::stol(out.substr(at + 11));
  };
  // Twelve levels: three cycles of four, each with its forced video.
  testsupport::ScratchDir a, b;
  PuzzleRun jumping = autoplay("--autoplay 12 --seed 11 --data-dir " + a.path().string());
  PuzzleRun stepped = autoplay("--autoplay 12 --seed 11 --frame-by-frame --data-dir " + b.path().string());
  ASSERT_EQ(jumping.code, 0) << jumping.out;
  ASSERT_EQ(stepped.code, 0) << stepped.out;
  EXPECT_EQ(outcome(jumping.out), outcome(stepped.out));
  EXPECT_NE(outcome(jumping.out).find("level 12: solved"), std::string::npos) << jumping.out;
  EXPECT_NE(outcome(jumping.out).find("reward forced video"), std::string::npos) << jumping.out;
  // Idle time goes in a few long frames instead of many short ones.
  EXPECT_GT(frames(jumping.out), 0) << jumping.out;
  EXPECT_LT(frames(jumping.out) * 5, frames(stepped.out)) << jumping.out << stepped.out;
}

// Every credit of a seeded run is whole fen (a multiple of 100 tickets), and
// the balance is the sum of what was credited: level rewards and the claims
// between levels (timed packets, tasks, the wheel).
TEST(Autoplay, SeededRunsCreditOnlyWholeFenAndTheBalanceIsTheirSum) {
  const std::regex credit(R"(\+(-?\d+) tickets, balance (-?\d+) tickets)");
  for (int seed : {3, 7, 19, 42}) {
    SCOPED_TRACE(seed);
    testsupport::ScratchDir dir;
    PuzzleRun r = autoplay("--autoplay 20 --claims --seed " + std::to_string(seed) + " --data-dir " + dir.path().string());
    ASSERT_EQ(r.code, 0) << r.out;
    long long sum = 0, balance = -1;
    int credits = 0;
    for (std::sregex_iterator it(r.out.begin(), r.out.end(), credit), end; it != end; ++it) {
      const long long tickets = std::stoll((*it)[1]);
      EXPECT_EQ(tickets % 100, 0) << it->str();
      sum += tickets;
      balance = std::stoll((*it)[2]);
      EXPECT_EQ(balance, sum) << it->str();
      ++credits;
    }
    EXPECT_GE(credits, 20) << r.out;
  }
}

// The run's other pictures go beside its screenshot only when that is a
// file: a folder (as a device or a pipe) gets none beside it.
TEST(Autoplay, PicturesGoBesideTheScreenshotOnlyWhenItIsAFile) {
  testsupport::ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "shot.png");
  PuzzleRun r = autoplay("--autoplay 1 --data-dir " + dir.path().string() + " --screenshot " +
                         (dir.path() / "shot.png").string());
  EXPECT_NE(r.code, 0) << r.out;  // the screenshot itself cannot be written
  EXPECT_NE(r.out.find("level 1: solved"), std::string::npos) << r.out;
  for (const char* side : {"shot-held.png", "shot-done.png", "shot-reward.png", "shot-flight.png"})
    EXPECT_FALSE(std::filesystem::exists(dir.path() / side)) << side;
}
