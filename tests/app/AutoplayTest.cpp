// `puzzle --headless --autoplay N` plays levels of the game scene through
// pointer input alone and reports each one.
#include <gtest/gtest.h>

#include <filesystem>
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
