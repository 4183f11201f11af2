// The `puzzle` executable as a shell user drives it.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/PixelImage.h"
#include "support/RunPuzzle.h"
#include "support/ScratchDir.h"

namespace {
using testsupport::PuzzleRun;
PuzzleRun puzzle(const std::string& args, const std::string& environment = {}) {
  return testsupport::runPuzzle(args, environment);
}
}  // namespace

TEST(CommandLine, HelpDocumentsEveryFlag) {
  PuzzleRun r = puzzle("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* flag : {"--headless", "--data-dir", "--run-for", "--config", "--automation", "--autoplay",
                           "--screenshot", "--screen", "--scene", "prefs"})
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, BadFlagsFailWithUsage) {
  EXPECT_EQ(puzzle("--no-such-flag").code, 2);
  EXPECT_EQ(puzzle("--run-for").code, 2);
  EXPECT_EQ(puzzle("--run-for soon").code, 2);
  for (const char* screen : {"--screen", "--screen 1080", "--screen 0x2400", "--screen 1080x", "--screen tallxphone"})
    EXPECT_EQ(puzzle(screen).code, 2) << screen;
}

TEST(CommandLine, AHeadlessRunStandsForATallPhone) {
  testsupport::ScratchDir dir;
  const auto shot = dir.path() / "tall.png";
  PuzzleRun r = puzzle("--headless --screen 1080x2400 --data-dir " + dir.path().string() + " --run-for 3 --screenshot " +
                       shot.string());
  EXPECT_EQ(r.code, 0) << r.out;
  auto image = engine::PixelImage::loadFile(shot.string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 750);
  EXPECT_EQ(image->height(), 1667);
}

TEST(CommandLine, HeadlessRunAdvancesSimulatedTime) {
  testsupport::ScratchDir dir;
  // Frame by frame, and past the loading screen (scene 0) to the game
  // (scene 1): the loopback answers come in real time while game time runs.
  PuzzleRun r = puzzle("--headless --data-dir " + dir.path().string() + " --run-for 3");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("180 frames, scene 1"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));
}

TEST(CommandLine, PrefsReadAndWriteThePlayersStore) {
  testsupport::ScratchDir dir;
  std::string d = " --data-dir " + dir.path().string();
  EXPECT_EQ(puzzle("prefs set LevelNum int 12" + d).code, 0);
  EXPECT_EQ(puzzle("prefs set UserInfo.nickName string Lili" + d).code, 0);
  EXPECT_EQ(puzzle("prefs set BackFlowVideoHbNum float 2.5" + d).code, 0);
  EXPECT_EQ(puzzle("prefs get LevelNum" + d).out, "12\n");
  PuzzleRun list = puzzle("prefs list" + d);
  EXPECT_NE(list.out.find("LevelNum\tint\t12"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("BackFlowVideoHbNum\tfloat\t2.5"), std::string::npos) << list.out;
  // The stored token is masked in the list and shown to whoever asks for it by name.
  EXPECT_EQ(puzzle("prefs set UserInfo.apiToken string tok-6a1f" + d).code, 0);
  list = puzzle("prefs list" + d);
  EXPECT_EQ(list.out.find("tok-6a1f"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("UserInfo.apiToken\tstring\t***"), std::string::npos) << list.out;
  EXPECT_EQ(puzzle("prefs get UserInfo.apiToken" + d).out, "tok-6a1f\n");
  EXPECT_EQ(puzzle("prefs delete LevelNum" + d).code, 0);
  EXPECT_EQ(puzzle("prefs get LevelNum" + d).code, 1);
  // Bad input is refused, not stored.
  EXPECT_EQ(puzzle("prefs set LevelNum int 12abc" + d).code, 2);
  EXPECT_EQ(puzzle("prefs set LevelNum bool 1" + d).code, 2);
  EXPECT_EQ(puzzle("prefs get LevelNum" + d).code, 1);
}

TEST(CommandLine, HeadlessDemoPlaysInAFolderOfItsOwn) {
  testsupport::ScratchDir home;
  // Were the demo to use the player's data folder, it would land here.
  PuzzleRun r = puzzle("--headless --demo", "XDG_DATA_HOME=" + home.path().string());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("level 3: solved"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(home.path() / "puzzle"));
}
