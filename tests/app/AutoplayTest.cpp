// `puzzle --headless --autoplay N` plays levels of the game scene through
// pointer input alone and reports each one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/ScratchDir.h"

namespace {
struct PlayRun {
  int code = -1;
  std::string out;
};

PlayRun autoplay(const std::string& args) {
  const std::string cmd = std::string(PUZZLE_BINARY_DIR) + "/app/puzzle --headless " + args + " 2>/dev/null";
  PlayRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
}  // namespace

TEST(Autoplay, PlaysLevelsLikeAPlayerAndTheLevelNumberAdvances) {
  testsupport::ScratchDir dir;
  const std::string data = " --data-dir " + dir.path().string();
  PlayRun r = autoplay("--autoplay 3" + data + " --screenshot " + (dir.path() / "shot.png").string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("level 1: solved, 3 pieces, 3 drags"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("level 2: solved"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("level 3: solved"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot-held.png"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot-done.png"));
  // The next run goes on from the stored level.
  PlayRun again = autoplay("--autoplay 1" + data);
  ASSERT_EQ(again.code, 0) << again.out;
  EXPECT_NE(again.out.find("level 4: solved"), std::string::npos) << again.out;
}
