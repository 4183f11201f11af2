// The `puzzle` executable as a shell user drives it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/ScratchDir.h"

namespace {
struct Outcome {
  int code;
  std::string out;
};

Outcome puzzle(const std::string& args) {
  std::string cmd = std::string(PUZZLE_BINARY_DIR) + "/app/puzzle " + args + " 2>/dev/null";
  Outcome r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
}  // namespace

TEST(CommandLine, HelpDocumentsEveryFlag) {
  Outcome r = puzzle("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* flag : {"--headless", "--data-dir", "--run-for", "--config", "--automation", "--autoplay",
                           "--screenshot", "--scene", "prefs"})
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, BadFlagsFailWithUsage) {
  EXPECT_EQ(puzzle("--no-such-flag").code, 2);
  EXPECT_EQ(puzzle("--run-for").code, 2);
  EXPECT_EQ(puzzle("--run-for soon").code, 2);
}

TEST(CommandLine, HeadlessRunAdvancesSimulatedTime) {
  testsupport::ScratchDir dir;
  Outcome r = puzzle("--headless --data-dir " + dir.path().string() + " --run-for 2");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("120 frames"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));
}

TEST(CommandLine, PrefsReadAndWriteThePlayersStore) {
  testsupport::ScratchDir dir;
  std::string d = " --data-dir " + dir.path().string();
  EXPECT_EQ(puzzle("prefs set LevelNum int 12" + d).code, 0);
  EXPECT_EQ(puzzle("prefs set UserInfo.nickName string Lili" + d).code, 0);
  EXPECT_EQ(puzzle("prefs set BackFlowVideoHbNum float 2.5" + d).code, 0);
  EXPECT_EQ(puzzle("prefs get LevelNum" + d).out, "12\n");
  Outcome list = puzzle("prefs list" + d);
  EXPECT_NE(list.out.find("LevelNum\tint\t12"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("BackFlowVideoHbNum\tfloat\t2.5"), std::string::npos) << list.out;
  EXPECT_EQ(puzzle("prefs delete LevelNum" + d).code, 0);
  EXPECT_EQ(puzzle("prefs get LevelNum" + d).code, 1);
  // Bad input is refused, not stored.
  EXPECT_EQ(puzzle("prefs set LevelNum int 12abc" + d).code, 2);
  EXPECT_EQ(puzzle("prefs set LevelNum bool 1" + d).code, 2);
  EXPECT_EQ(puzzle("prefs get LevelNum" + d).code, 1);
}
