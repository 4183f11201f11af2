// The player's store held by another program: the game says so, plays on
// from what it holds, saves it once the file is free, and at worst keeps it
// beside the file. Runs the real `puzzle`.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/store/PrefStore.h"
#include "game/startup/SaveTrouble.h"
#include "support/ChildProcess.h"
#include "support/RunPuzzle.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Another program with an exclusive lock on the file: nobody else reads or writes it.
struct ExclusiveLock {
  sqlite3* db = nullptr;
  explicit ExclusiveLock(const std::string& file) {
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS other(x); COMMIT",
                 nullptr, nullptr, nullptr);
  }
  void release() {
    if (db) sqlite3_close(db);
    db = nullptr;
  }
  ~ExclusiveLock() { release(); }
};

// Output and logs together.
std::string runWithLogs(const std::string& args) {
  return testsupport::runPuzzle(args, {}, testsupport::Logs::Kept).out;
}

std::vector<fs::path> filesWith(const fs::path& dir, const std::string& part) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
  return out;
}

}  // namespace

TEST(SaveTrouble, ALockedStoreIsToldThePlayerPlaysOnAndNothingIsDropped) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  { engine::PrefStore(file).setInt("LevelNum", 0); }
  ExclusiveLock lock(file);
  std::string out = runWithLogs("--headless --autoplay 2 --data-dir " + dir.path().string());
  EXPECT_NE(out.find(SaveTrouble::kTip), std::string::npos) << out;
  EXPECT_NE(out.find("level 1: solved"), std::string::npos) << out;
  EXPECT_NE(out.find("level 2: solved"), std::string::npos) << "the next level, not the same one again\n" << out;
  // The lock outlived the run: the run's values wait beside the file.
  auto kept = filesWith(dir.path(), ".unsaved-");
  ASSERT_EQ(kept.size(), 1u) << out;
  EXPECT_NE(out.find("they are kept in " + kept[0].string()), std::string::npos);
}

TEST(SaveTrouble, ValuesHeldWhileLockedAreSavedOnceTheFileIsFreeDuringTheRun) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  { engine::PrefStore(file).setInt("LevelNum", 50); }
  ExclusiveLock lock(file);
  testsupport::ChildProcess p({std::string(PUZZLE_BINARY_DIR) + "/app/puzzle", "--headless", "--automation",
                               "--data-dir", dir.path().string()});
  auto ask = [&](const json& cmd) {
    EXPECT_TRUE(p.writeLine(cmd.dump()));
    return json::parse(p.readLine().value_or("{}"), nullptr, false);
  };
  json set = ask({{"cmd", "prefs.set"}, {"key", "LevelNum"}, {"type", "int"}, {"value", 9}});
  EXPECT_EQ(set["ok"], true) << set.dump();
  EXPECT_EQ(set["saved"], false);
  lock.release();
  // The game tries again every few seconds of play.
  EXPECT_EQ(ask({{"cmd", "advance"}, {"seconds", SaveTrouble::kRetrySeconds + 1}})["ok"], true);
  json again = ask({{"cmd", "prefs.set"}, {"key", "Coins"}, {"type", "int"}, {"value", 1}});
  EXPECT_EQ(again["saved"], true) << "the held values are saved and new ones go straight in";
  EXPECT_EQ(ask({{"cmd", "quit"}})["ok"], true);
  EXPECT_EQ(p.wait(), 0);
  EXPECT_EQ(engine::PrefStore(file).getInt("LevelNum"), 9);
  EXPECT_TRUE(filesWith(dir.path(), ".unsaved-").empty());
  EXPECT_EQ(filesWith(dir.path(), ".before-merge-").size(), 1u) << "the file as it was before the run's values";
}
