// A store whose file exists but cannot be opened or read now (another
// program's exclusive lock, no permission to read it) is never taken for
// damaged nor for a fresh one; a read-only file that becomes writable is
// saved; values kept beside the file come back at the next open, and no
// held value replaces what the file gained meanwhile.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"
#include "support/LogCapture.h"
#include "support/OrdinaryUser.h"
#include "support/ExclusiveHolder.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using engine::PrefStore;

namespace {

std::vector<std::string> namesWith(const fs::path& dir, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A rule as a game gives it: the level never goes back, the balance keeps
// both sides' changes.
PrefStore::MergeRule progressRule() {
  return [](const PrefStore::MergeCase& c) -> std::optional<PrefStore::Entry> {
    auto num = [](const std::optional<PrefStore::Entry>& e) { return e ? std::stoll(e->value) : 0LL; };
    if (c.key == "LevelNum" && c.file && c.held)
      return PrefStore::Entry{"LevelNum", "int", std::to_string(std::max(num(c.file), num(c.held)))};
    if (c.key == "balance" && c.file && c.held) {
      long long v = c.baseKnown ? num(c.file) + num(c.held) - num(c.base) : std::max(num(c.file), num(c.held));
      return PrefStore::Entry{"balance", "int", std::to_string(v)};
    }
    return c.baseKnown || !c.file ? c.held : c.file;
  };
}

void saveProgress(const std::string& file, int level, int balance) {
  PrefStore s(file);
  s.setInt("LevelNum", level);
  s.setInt("balance", balance);
  s.appendJournal("book", "earned " + std::to_string(balance));
}

}  // namespace

// Each way a sound file can be out of reach for a while.
struct OutOfReach {
  const char* name;
  bool byPermissions;  // needs file permissions that bite
  std::function<void(const std::string& file)> take;
  std::function<void(const std::string& file)> giveBack;
};

// The file is left as it is, nothing is taken for its values meanwhile, and
// once it can be read what the run made without it never replaces them.
void leftAsItIsAndReadOnceItCanBe(const OutOfReach& c) {
  {
    testsupport::ScratchDir dir;
    const std::string file = dir.file("prefs.db");
    saveProgress(file, 5, 603300);
    testsupport::OrdinaryUser user(dir.path());
    if (c.byPermissions && !user.unavailable().empty()) GTEST_SKIP() << "permissions cannot bite here: " << user.unavailable();
    c.take(file);
    testsupport::LogCapture log;
    {
      PrefStore store(file, progressRule());
      EXPECT_FALSE(store.readable());
      EXPECT_FALSE(store.durable());
      EXPECT_TRUE(store.hasUnsaved()) << "the store is in trouble until it can read the file";
      EXPECT_TRUE(log.has("cannot be read either", engine::log::Level::Error));
      EXPECT_EQ(namesWith(dir.path(), ".damaged-"), std::vector<std::string>{}) << "not taken for damaged";
      // What the run makes meanwhile is made without the file's values.
      store.setInt("LevelNum", 1);
      store.setInt("balance", 23700);
      EXPECT_FALSE(store.retry());
      EXPECT_FALSE(store.readable());

      c.giveBack(file);
      EXPECT_TRUE(store.retry());
      EXPECT_TRUE(store.readable());
      EXPECT_TRUE(store.durable());
      EXPECT_EQ(store.getInt("LevelNum"), 5) << "the level does not go back";
      EXPECT_EQ(store.getInt("balance"), 603300) << "a balance made without the file never replaces the saved one";
      EXPECT_EQ(store.journal("book"), std::vector<std::string>{"earned 603300"});
    }
    EXPECT_EQ(PrefStore(file).getInt("LevelNum"), 5);
    EXPECT_EQ(namesWith(dir.path(), ".before-merge-").size(), 1u) << "the file as it was is kept beside it";
    EXPECT_EQ(namesWith(dir.path(), ".unsaved-"), std::vector<std::string>{});
  }
}

TEST(PrefStoreUnreadable, AFileAnotherProgramLocksExclusivelyIsLeftAsItIsAndReadOnceItCanBe) {
  std::unique_ptr<testsupport::ExclusiveHolder> holder;
  leftAsItIsAndReadOnceItCanBe({"another program's exclusive lock", false,
                                [&](const std::string& f) { holder = std::make_unique<testsupport::ExclusiveHolder>(f); },
                                [&](const std::string&) { holder.reset(); }});
}

TEST(PrefStoreUnreadable, AFileWithoutReadPermissionIsLeftAsItIsAndReadOnceItCanBe) {
  leftAsItIsAndReadOnceItCanBe({"no permission to read it", true, [](const std::string& f) { ::chmod(f.c_str(), 0); },
                                [](const std::string& f) { ::chmod(f.c_str(), 0644); }});
}

TEST(PrefStoreUnreadable, AReadOnlyFileThatBecomesWritableIsSavedOnTheNextTry) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  saveProgress(file, 5, 603300);
  testsupport::OrdinaryUser user(dir.path());
  if (!user.unavailable().empty()) GTEST_SKIP() << "permissions cannot bite here: " << user.unavailable();
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  PrefStore store(file, progressRule());
  EXPECT_TRUE(store.readable());
  EXPECT_FALSE(store.durable());
  EXPECT_EQ(store.getInt("LevelNum"), 5);
  store.setInt("LevelNum", 6);
  store.setInt("balance", 627000);
  EXPECT_FALSE(store.retry());
  EXPECT_TRUE(store.readable()) << "a try does not lose the reading";
  EXPECT_EQ(store.getInt("LevelNum"), 6);

  // The reader's "-shm", made read-only like the file, does not keep it from being written.
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  EXPECT_TRUE(store.retry());
  EXPECT_TRUE(store.durable());
  EXPECT_FALSE(store.hasUnsaved());
  EXPECT_TRUE(store.setInt("Coins", 1)) << "writes go straight to the file again";
  PrefStore reopened(file);
  EXPECT_EQ(reopened.getInt("LevelNum"), 6);
  EXPECT_EQ(reopened.getInt("balance"), 627000);
  EXPECT_EQ(namesWith(dir.path(), ".before-merge-"), std::vector<std::string>{}) << "nothing moved on: no merge";
}

TEST(PrefStoreUnreadable, HeldValuesNeverReplaceWhatTheFileGainedMeanwhile) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  saveProgress(file, 5, 603300);
  PrefStore store(file, progressRule());
  // Another program is in the middle of writing the file.
  sqlite3* other = nullptr;
  sqlite3_open(file.c_str(), &other);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Held meanwhile: made from level 5 and 60.33 yuan.
  store.setInt("LevelNum", 6);
  store.setInt("balance", 603300 + 23700);
  store.setString("name", "mine");
  ASSERT_TRUE(store.hasUnsaved());
  // The other program saves a later level and a credit of its own.
  ASSERT_EQ(sqlite3_exec(other, "UPDATE prefs SET value = 9 WHERE key = 'LevelNum'; "
                                "UPDATE prefs SET value = value + 10000 WHERE key = 'balance'; COMMIT",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);

  EXPECT_TRUE(store.retry());
  EXPECT_EQ(store.getInt("LevelNum"), 9) << "the file's later level stays";
  EXPECT_EQ(store.getInt("balance"), 603300 + 10000 + 23700) << "both credits count";
  EXPECT_EQ(store.getString("name"), "mine");
  EXPECT_EQ(namesWith(dir.path(), ".before-merge-").size(), 1u);
}

TEST(PrefStoreUnreadable, ValuesKeptBesideTheFileAreReadBackOnceAtTheNextOpen) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  saveProgress(file, 5, 603300);
  {
    // Read-only for this run: it reads level 5 and plays two levels.
    testsupport::OrdinaryUser user(dir.path());
    if (!user.unavailable().empty()) GTEST_SKIP() << "permissions cannot bite here: " << user.unavailable();
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    {
      PrefStore run(file, progressRule());
      ASSERT_TRUE(run.readable());
      run.setInt("LevelNum", 7);
      run.setInt("balance", 650000);
      run.appendJournal("book", "earned 46700");
    }
    ASSERT_EQ(namesWith(dir.path(), ".unsaved-").size(), 1u);
    // The next run still cannot write: it reads the kept values back and plays on from them.
    {
      PrefStore run(file, progressRule());
      EXPECT_EQ(run.getInt("LevelNum"), 7);
      EXPECT_EQ(run.getInt("balance"), 650000);
      run.setInt("LevelNum", 8);
    }
    auto kept = namesWith(dir.path(), ".unsaved-");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const std::string& n) { return n.ends_with(".json.carried"); }), 1)
        << "the first file is carried into the newer one";
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  }
  // Meanwhile another program saved a later level; the balance is as the runs left it.
  {
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_exec(other, "UPDATE prefs SET value = 12 WHERE key = 'LevelNum'", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE(open == 0 ? "the first open after" : "a later open");
    PrefStore store(file, progressRule());
    EXPECT_FALSE(store.hasUnsaved());
    EXPECT_EQ(store.getInt("LevelNum"), 12) << "the later level in the file stays";
    EXPECT_EQ(store.getInt("balance"), 650000);
    EXPECT_EQ(store.journal("book"), (std::vector<std::string>{"earned 603300", "earned 46700"})) << "read back once";
  }
  for (const std::string& name : namesWith(dir.path(), ".unsaved-"))
    EXPECT_EQ(name.find(".json", name.size() - 5), std::string::npos) << name << " is left to be read again";
}
