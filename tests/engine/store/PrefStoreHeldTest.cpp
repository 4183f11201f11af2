// A store whose file cannot take writes for a while (another program holds
// it, the disk is read-only or full) loses nothing: values are held, read
// back, saved once the file takes them, and kept beside it at worst.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/codec/Json.h"
#include "engine/core/FileIO.h"
#include "engine/store/PrefStore.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using engine::PrefStore;
using testsupport::LogCapture;
using Level = engine::log::Level;

namespace {

// Another program's hold on the file. A writer's lock lets the file be read;
// an exclusive lock keeps everyone else out, readers too.
class OtherProgram {
 public:
  // The tests take a hold by constructing this and end it with release(). Each makes the prefs
  // table first, through a store, because the exclusive hold reads from it.
  enum Hold { Writer, Exclusive };
  OtherProgram(const std::string& file, Hold hold) {
    sqlite3_open(file.c_str(), &db_);
    // In this locking mode a connection keeps its file locks after a transaction ends, until it is
    // closed. It has to be set before the first lock is taken.
    if (hold == Exclusive) sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. Nothing commits
    // here, so a Writer holds the file for as long as this transaction stays open.
    sqlite3_exec(db_, "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS other(x)", nullptr, nullptr, nullptr);
    if (hold == Exclusive) sqlite3_exec(db_, "COMMIT; SELECT * FROM prefs", nullptr, nullptr, nullptr);
  }
  void release() {
    // Closing rolls back a Writer's open transaction, so its extra table never reaches the file,
    // and drops the locks. The null set afterwards makes the destructor's second call do nothing.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }
  ~OtherProgram() { release(); }

 private:
  sqlite3* db_ = nullptr;
};

// The directory is walked in no particular order, so callers check that there is no match or
// exactly one before they use the result.
std::vector<fs::path> filesWith(const fs::path& dir, const std::string& part) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
  return out;
}

}  // namespace

TEST(PrefStoreHeld, ValuesTheFileCannotTakeAreHeldReadBackAndSavedOnRetry) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  { PrefStore(file).setInt("LevelNum", 4); }
  // This store opens before the other program comes, so it has read level 4. That is why the retry
  // later on finds nothing to merge.
  PrefStore store(file);
  std::vector<bool> told;
  store.setTroubleListener([&](bool unsaved, const std::string&) { told.push_back(unsaved); });
  OtherProgram other(file, OtherProgram::Writer);
  LogCapture log;

  EXPECT_FALSE(store.setInt("LevelNum", 5)) << "not in the file yet";
  EXPECT_TRUE(log.has("progress is kept in memory and saved as soon as the file takes it", Level::Error));
  EXPECT_TRUE(store.hasUnsaved());
  EXPECT_EQ(told, std::vector<bool>{true});
  // The player goes on from what was held.
  EXPECT_EQ(store.getInt("LevelNum"), 5);
  store.setString("Name", "张三");
  store.deleteKey("Gone");
  EXPECT_EQ(store.getString("Name"), "张三");
  // Two entries, not three: deleting the absent "Gone" adds no row. LevelNum sorts before Name, so
  // it comes first, with the held 5 in place of the file's 4.
  ASSERT_EQ(store.list().size(), 2u);
  EXPECT_EQ(store.list()[0].value, "5");
  EXPECT_FALSE(store.retry()) << "still held by the other program";

  other.release();
  EXPECT_TRUE(store.retry());
  EXPECT_FALSE(store.hasUnsaved());
  // The listener hears changes of state, not single writes: the two further held changes and the
  // failed retry added no call between true and false.
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  EXPECT_TRUE(store.setInt("Coins", 9)) << "writes go to the file again";
  PrefStore reopened(file);
  EXPECT_EQ(reopened.getInt("LevelNum"), 5);
  EXPECT_EQ(reopened.getString("Name"), "张三");
  EXPECT_EQ(reopened.getInt("Coins"), 9);
  EXPECT_TRUE(filesWith(dir.path(), ".before-merge-").empty()) << "the run read the file: nothing to merge";
}

TEST(PrefStoreHeld, AFileLockedAtStartIsOpenedLaterAndKeptAsItWasBeforeTheRunsValuesGoIn) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  { PrefStore(file).setInt("LevelNum", 50); }
  // The lock is taken before the store is made, so it is the constructor that fails to open the
  // file. The store then starts without having seen level 50.
  OtherProgram other(file, OtherProgram::Exclusive);
  LogCapture log;
  PrefStore store(file);
  EXPECT_FALSE(store.durable());
  EXPECT_TRUE(store.hasUnsaved());
  EXPECT_TRUE(log.has("cannot be opened for writing", Level::Error));
  bool told = false;
  store.setTroubleListener([&](bool unsaved, const std::string&) { told = unsaved; });
  EXPECT_TRUE(told) << "a late listener hears it at once";
  store.setInt("LevelNum", 3);
  EXPECT_EQ(store.getInt("LevelNum"), 3);

  other.release();
  EXPECT_TRUE(store.retry());
  EXPECT_TRUE(store.durable());
  EXPECT_FALSE(told);
  // No merge rule was given, so the held 3 replaces the 50 although it is lower. The copy checked
  // below is then the one place where 50 survives.
  EXPECT_EQ(PrefStore(file).getInt("LevelNum"), 3);
  // The file as it was, with the progress the run never saw, is kept.
  auto copies = filesWith(dir.path(), ".before-merge-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(PrefStore(copies[0].string()).getInt("LevelNum"), 50);
}

TEST(PrefStoreHeld, ValuesStillHeldAtTheEndAreKeptBesideTheFile) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  { PrefStore(file).setInt("LevelNum", 1); }
  OtherProgram other(file, OtherProgram::Exclusive);
  LogCapture log;
  {
    // The inner scope ends while the lock is still held, so closing the store is what has to write
    // the held changes beside the file.
    PrefStore store(file);
    store.setInt("LevelNum", 2);
    store.setFloat("Money", 1.5f);
    store.deleteAll();
    store.setString("Name", "x");
  }
  auto kept = filesWith(dir.path(), ".unsaved-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(log.has("they are kept in " + kept[0].string(), Level::Error));
  auto j = engine::codec::parseJson(*engine::files::readRegular(kept[0].string()));
  ASSERT_TRUE(j);
  // The kept file is an ordered array of changes. The delete comes first and Name second, so the
  // LevelNum and Money set before the delete are not ahead of them.
  EXPECT_EQ((*j)[0]["deleteAll"], true);
  EXPECT_EQ((*j)[1]["key"], "Name");
  EXPECT_EQ((*j)[1]["value"], "x");
  // The lock must go before the next store opens, or that one could not put the kept changes into
  // the file.
  other.release();
  // The next store reads them back: the run's "delete all", then its name.
  PrefStore next(file);
  // LevelNum was 1 in the file itself, so its absence shows that the delete was carried out there.
  // Replayed in the other order, the delete would take Name away too.
  EXPECT_FALSE(next.hasKey("LevelNum"));
  EXPECT_EQ(next.getString("Name"), "x");
}

TEST(PrefStoreHeld, ATransactionWhoseWriteIsRefusedReadsBackWhatItWrote) {
  // The file refuses one value mid-way (here a trigger; a full disk alike):
  // the rest of the body still reads its own values, and all of it is held.
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  PrefStore store(file);
  store.setInt("ConditionCurTxNum", 4);
  store.setInt("Task_Pass", 1);
  sqlite3* other = nullptr;
  sqlite3_open(file.c_str(), &other);
  // Only an insert of LevelNum is refused. ABORT undoes that one statement and leaves the
  // transaction around it open, so the store itself has to give up the file and go on with held
  // values.
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'LevelNum' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The body returns true, yet the result is false because the file did not take the whole.
  EXPECT_FALSE(store.transaction([&] {
    store.setInt("Task_Pass", store.getInt("Task_Pass") + 1);
    EXPECT_FALSE(store.setInt("LevelNum", 7));
    // This read comes after the refusal and must still find 4, so that 5 is held.
    store.setInt("ConditionCurTxNum", store.getInt("ConditionCurTxNum") + 1);
    store.deleteKey("Task_Pass");
    EXPECT_EQ(store.getInt("LevelNum"), 7);
    EXPECT_EQ(store.getInt("ConditionCurTxNum"), 5);
    EXPECT_FALSE(store.hasKey("Task_Pass"));
    // Of the three keys touched, Task_Pass is deleted, which leaves LevelNum and
    // ConditionCurTxNum.
    EXPECT_EQ(store.list().size(), 2u);
    return true;
  }));
  EXPECT_TRUE(store.hasUnsaved());
  EXPECT_EQ(store.getInt("LevelNum"), 7);
  EXPECT_EQ(store.getInt("ConditionCurTxNum"), 5);
  EXPECT_FALSE(store.hasKey("Task_Pass"));
  EXPECT_EQ(PrefStore(file).getInt("ConditionCurTxNum"), 4) << "nothing of it in the file yet";

  // With the trigger still in place the retry would meet the same refusal.
  sqlite3_exec(other, "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.retry());
  PrefStore reopened(file);
  EXPECT_EQ(reopened.getInt("LevelNum"), 7);
  EXPECT_EQ(reopened.getInt("ConditionCurTxNum"), 5);
  EXPECT_FALSE(reopened.hasKey("Task_Pass"));
}

TEST(PrefStoreHeld, ATransactionTheFileCannotTakeIsHeldWholeAndSavedTogether) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  {
    PrefStore first(file);
    first.setInt("balance", 1);
    first.appendJournal("book", "one");
  }
  PrefStore store(file);
  OtherProgram other(file, OtherProgram::Writer);
  EXPECT_FALSE(store.transaction([&] {
    store.setInt("balance", 5);
    // The body has to return true whatever appendJournal answers, because a false would roll the
    // transaction back instead of holding it.
    return store.appendJournal("book", "two") || true;
  }));
  EXPECT_TRUE(store.hasUnsaved());
  EXPECT_EQ(store.getInt("balance"), 5);
  EXPECT_EQ(store.lastJournalEntry("book"), "two");
  // The journal joins the file's "one" with the held "two", oldest first.
  EXPECT_EQ(store.journal("book"), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(PrefStore(file).getInt("balance"), 1) << "nothing of it in the file yet";

  other.release();
  EXPECT_TRUE(store.retry());
  PrefStore reopened(file);
  EXPECT_EQ(reopened.getInt("balance"), 5);
  EXPECT_EQ(reopened.journal("book"), (std::vector<std::string>{"one", "two"}));
}
