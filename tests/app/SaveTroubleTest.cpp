// The player's store held by another program: the game says so and waits
// for it at start, saves what it holds once the file is free without any of
// it going back, and at worst keeps it beside the file for the next start.
// Runs the real `puzzle`.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/store/PrefStore.h"
#include "game/core/StoreMerge.h"
#include "game/startup/SaveTrouble.h"
#include "support/ChildProcess.h"
#include "support/ExclusiveHolder.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Matches the part anywhere in a file name and looks only at the folder itself, so callers can
// search for a marker without knowing what follows it.
std::vector<fs::path> filesWith(const fs::path& dir, const std::string& part) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
  return out;
}

}  // namespace

// The real game beside another program that holds the player's store, over
// the automation channel.
class LockedGame {
 public:
  explicit LockedGame(const fs::path& dir)
      : p_({std::string(PUZZLE_BINARY_DIR) + "/app/puzzle", "--headless", "--automation", "--data-dir", dir.string()}) {}
  // One command line out, one answer line back, so calls stay in step with the game. If no line
  // comes, the answer is an empty object, and the fields a caller expects are missing from it.
  json ask(const json& cmd) {
    EXPECT_TRUE(p_.writeLine(cmd.dump()));
    return json::parse(p_.readLine().value_or("{}"), nullptr, false);
  }
  // Whether any node of the screen shows text.
  bool shows(const std::string& text) {
    // The text must match in full and its node must be active; a tree without nodes simply shows
    // nothing.
    json tree = ask({{"cmd", "tree"}});
    for (const json& n : tree["nodes"])
      if (n.value("active", false) && n.contains("text") && n["text"].is_string() && n["text"] == text) return true;
    return false;
  }
  int quit() {
    // The answer is read before waiting for the exit; -1 stands for a run that gave no exit code.
    EXPECT_EQ(ask({{"cmd", "quit"}})["ok"], true);
    return p_.wait().value_or(-1);
  }

 private:
  testsupport::ChildProcess p_;
};

TEST(SaveTrouble, AStoreLockedAtStartIsToldAndWaitedForThenTheSavedProgressGoesOn) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  {
    // This store is closed at the end of the block, so the holder can lock the file and the game
    // meets a lock that is not the test's own connection.
    engine::PrefStore saved(file);
    saved.setInt("LevelNum", 4);
    saved.setInt("IsNewPlayer", 1);
    saved.setInt("UserInfo.redTicket", 603300);
  }
  testsupport::ExclusiveHolder lock(file);
  LockedGame game(dir.path());
  // Two whole retry intervals and a second more, in game time, so the wait is seen to last through
  // repeated attempts.
  EXPECT_EQ(game.ask({{"cmd", "advance"}, {"seconds", 2 * SaveTrouble::kRetrySeconds + 1}})["ok"], true);
  EXPECT_TRUE(game.shows(SaveTrouble::kReadTip)) << "the loading screen says why it waits";
  EXPECT_EQ(game.ask({{"cmd", "prefs.list"}})["keys"].size(), 0u) << "nothing made from a fresh player's values";

  lock.release();
  // An interval and a second is enough for a retry to fall inside it, wherever in the interval the
  // lock was released.
  EXPECT_EQ(game.ask({{"cmd", "advance"}, {"seconds", SaveTrouble::kRetrySeconds + 1}})["ok"], true);
  EXPECT_EQ(game.ask({{"cmd", "prefs.get"}, {"key", "LevelNum"}, {"type", "int"}})["value"], 4);
  EXPECT_EQ(game.ask({{"cmd", "prefs.get"}, {"key", "UserInfo.redTicket"}, {"type", "int"}})["value"], 603300);
  EXPECT_EQ(game.quit(), 0);
  engine::PrefStore after(file);
  EXPECT_EQ(after.getInt("LevelNum"), 4);
  EXPECT_EQ(after.getInt("UserInfo.redTicket"), 603300);
  EXPECT_TRUE(filesWith(dir.path(), ".damaged-").empty()) << "a locked file is not a damaged one";
  EXPECT_TRUE(filesWith(dir.path(), ".unsaved-").empty());
}

TEST(SaveTrouble, ValuesHeldWhileLockedAreSavedOnceTheFileIsFreeWithoutGoingBack) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  {
    engine::PrefStore saved(file);
    saved.setInt("LevelNum", 50);
    saved.setInt("UserInfo.redTicket", 603300);
  }
  testsupport::ExclusiveHolder lock(file);
  LockedGame game(dir.path());
  // One held value is above the file's (60 over 50) and one below (23700 under 603300). The level
  // must win and the balance must not, which shows that the keys are not all merged alike.
  for (auto [key, value] : {std::pair{"LevelNum", 60}, std::pair{"UserInfo.redTicket", 23700}}) {
    json set = game.ask({{"cmd", "prefs.set"}, {"key", key}, {"type", "int"}, {"value", value}});
    EXPECT_EQ(set["ok"], true) << set.dump();
    // "ok" says the game took the value, "saved" whether it reached the file; under the lock the
    // two differ.
    EXPECT_EQ(set["saved"], false);
  }
  lock.release();
  // The game tries again every few seconds of play.
  EXPECT_EQ(game.ask({{"cmd", "advance"}, {"seconds", SaveTrouble::kRetrySeconds + 1}})["ok"], true);
  // An unrelated key serves as a probe: its "saved" flag shows that writes reach the file again,
  // without touching the two values under test.
  json again = game.ask({{"cmd", "prefs.set"}, {"key", "Coins"}, {"type", "int"}, {"value", 1}});
  EXPECT_EQ(again["saved"], true) << "the held values are saved and new ones go straight in";
  EXPECT_EQ(game.quit(), 0);
  engine::PrefStore after(file);
  EXPECT_EQ(after.getInt("LevelNum"), 60) << "a higher level held is saved";
  EXPECT_EQ(after.getInt("UserInfo.redTicket"), 603300) << "a balance made without the file never replaces it";
  EXPECT_TRUE(filesWith(dir.path(), ".unsaved-").empty());
  EXPECT_EQ(filesWith(dir.path(), ".before-merge-").size(), 1u) << "the file as it was before the run's values";
}

TEST(SaveTrouble, ValuesALockOutlivingTheRunKeptAreReadBackAtTheNextStart) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  { engine::PrefStore(file).setInt("LevelNum", 50); }
  {
    // Declared before the game, so the lock is released after it: the game quits with the file
    // still held and has to leave its value elsewhere.
    testsupport::ExclusiveHolder lock(file);
    LockedGame game(dir.path());
    game.ask({{"cmd", "prefs.set"}, {"key", "LevelNum"}, {"type", "int"}, {"value", 70}});
    EXPECT_EQ(game.quit(), 0);
  }
  auto kept = filesWith(dir.path(), ".unsaved-");
  ASSERT_EQ(kept.size(), 1u);
  // The merge rule is given at the open, which takes the held 70 over the file's 50. The store is
  // a temporary and is closed again before the folder is listed below.
  EXPECT_EQ(engine::PrefStore(file, StoreMerge::Rule()).getInt("LevelNum"), 70) << "read back at the next open";
  // The side file is renamed once read back, not deleted, so the same marker still finds it under
  // its new ending.
  EXPECT_TRUE(filesWith(dir.path(), ".unsaved-")[0].string().ends_with(".saved"));
}
