// SIGTERM and SIGINT end a run promptly and cleanly, headless or windowed:
// the process exits by itself (128 + the signal) with the store committed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <string>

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
