/*
 * Runs the preference store on real database files and checks what reads back in the same store,
 * in a second one open beside it, after a reopen and after the process is killed. Every test works
 * in a scratch directory of its own, so none depends on another. Where a reopen matters, an inner
 * scope closes the first store, and the next one can only know what reached the file. The helpers
 * above the tests serve the damaged-file test, which compares bytes, looks for moved copies and
 * watches the error log.
 */
#include "engine/store/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using engine::PrefStore;

namespace {

// Reads in binary so that the comparison covers the exact bytes, zero bytes included. A file that
// cannot be opened gives an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> damagedCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    // A database may have "-wal" and "-shm" files beside it. Leaving those out makes one moved
    // database count as one copy.
    if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      out.push_back(e.path());
    }
  }
  return out;
}

// Collects error lines while alive.
struct ErrorLog {
  std::vector<std::string> lines;
  int id;
  ErrorLog() {
    // The hook holds a pointer to this object, so it must be removed before the object goes, which
    // the destructor does.
    id = engine::log::addHook([this](engine::log::Level l, const std::string& m) {
      if (l == engine::log::Level::Error) lines.push_back(m);
    });
  }
  ~ErrorLog() { engine::log::removeHook(id); }
};

}  // namespace

TEST(PrefStore, ValuesOfEachTypeReadBackAcrossReopen) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  {
    PrefStore store(file);
    ASSERT_TRUE(store.durable());
    EXPECT_TRUE(store.setInt("UserInfo.redTicket", 1009999));
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating it directly would not give an int expression.
    EXPECT_TRUE(store.setInt("negative", -2147483647 - 1));
    // 7.3 has no exact binary form, so the equality check after the reopen passes only if the very
    // same float comes back.
    EXPECT_TRUE(store.setFloat("BackFlowVideoHbNum", 7.3f));
    // The quotes and the SQL text would break or change a statement that had the value pasted into
    // it.
    EXPECT_TRUE(store.setString("UserInfo.nickName", "小明 'quoted'; DROP TABLE prefs;--"));
    EXPECT_TRUE(store.setString("empty", ""));
    // The lengths are given because a string built from a plain literal stops at the first zero
    // byte. The key has 3 + 1 + 6 = 10 bytes; cut short it would be "nul", which is checked to be
    // absent below.
    EXPECT_TRUE(store.setString(std::string("nul\0inside", 10), std::string("a\0b", 3)));
  }
  PrefStore store(file);
  EXPECT_EQ(store.getInt("UserInfo.redTicket", 0), 1009999);
  EXPECT_EQ(store.getInt("negative", 0), -2147483647 - 1);
  EXPECT_EQ(store.getFloat("BackFlowVideoHbNum", 0), 7.3f);
  EXPECT_EQ(store.getString("UserInfo.nickName", ""), "小明 'quoted'; DROP TABLE prefs;--");
  EXPECT_TRUE(store.hasKey("empty"));
  // A stored empty string is a value, so the default must not take its place.
  EXPECT_EQ(store.getString("empty", "default"), "");
  EXPECT_EQ(store.getString(std::string("nul\0inside", 10), ""), std::string("a\0b", 3));
  EXPECT_FALSE(store.hasKey("nul"));
}

TEST(PrefStore, AbsentKeysAndOtherTypesAnswerTheDefault) {
  testsupport::ScratchDir dir;
  PrefStore store(dir.file("prefs.db"));
  store.setInt("i", 5);
  store.setFloat("f", 2.5f);
  store.setString("s", "7");

  struct Case {
    const char* key;
    int intDefault;
    float floatDefault;
    const char* stringDefault;
    int wantInt;
    float wantFloat;
    const char* wantString;
  };
  // Each row asks for one key as all three types, and only the stored type answers. The string "7"
  // is not converted to the int 7, nor the int 5 to a float.
  const Case cases[] = {
      {"absent", 10, 0.5f, "1", 10, 0.5f, "1"},
      {"i", -1, -1.0f, "x", 5, -1.0f, "x"},
      {"f", -1, -1.0f, "x", -1, 2.5f, "x"},
      {"s", -1, -1.0f, "x", -1, -1.0f, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.getInt(c.key, c.intDefault), c.wantInt);
    EXPECT_EQ(store.getFloat(c.key, c.floatDefault), c.wantFloat);
    EXPECT_EQ(store.getString(c.key, c.stringDefault), c.wantString);
  }
}

TEST(PrefStore, SettingAnotherTypeReplacesTheValue) {
  testsupport::ScratchDir dir;
  PrefStore store(dir.file("prefs.db"));
  store.setInt("k", 3);
  store.setString("k", "three");
  EXPECT_EQ(store.getInt("k", -1), -1);
  EXPECT_EQ(store.getString("k", ""), "three");
  // The key has one row whatever its type, so the string took the place of the int instead of
  // joining it.
  ASSERT_EQ(store.list().size(), 1u);
  EXPECT_EQ(store.list()[0].type, "string");
}

TEST(PrefStore, ListGivesTypeNamesAndValueTexts) {
  testsupport::ScratchDir dir;
  PrefStore store(dir.file("prefs.db"));
  store.setString("c", "text");
  store.setFloat("b", 0.3f);
  store.setInt("a", -12);
  store.setFloat("d", 38.8f);
  auto entries = store.list();
  ASSERT_EQ(entries.size(), 4u);
  // The keys were set as c, b, a, d and come back sorted. Float texts are short: 0.3f is really
  // about 0.300000012, but must be listed as 0.3.
  const std::vector<std::vector<std::string>> want = {
      {"a", "int", "-12"}, {"b", "float", "0.3"}, {"c", "string", "text"}, {"d", "float", "38.8"}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(entries[i].key, want[i][0]);
    EXPECT_EQ(entries[i].type, want[i][1]);
    EXPECT_EQ(entries[i].value, want[i][2]);
  }
}

TEST(PrefStore, DeleteKeyAndDeleteAllLastAcrossReopen) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  {
    PrefStore store(file);
    store.setInt("keep", 1);
    store.setInt("gone", 2);
    EXPECT_TRUE(store.deleteKey("gone"));
    // Deleting a key that was never there counts as success.
    EXPECT_TRUE(store.deleteKey("never-there"));
  }
  {
    PrefStore store(file);
    EXPECT_TRUE(store.hasKey("keep"));
    EXPECT_FALSE(store.hasKey("gone"));
    store.setString("more", "x");
    EXPECT_TRUE(store.deleteAll());
    EXPECT_TRUE(store.list().empty());
  }
  PrefStore store(file);
  EXPECT_TRUE(store.list().empty());
  EXPECT_EQ(store.getInt("keep", 9), 9);
}

TEST(PrefStore, TwoStoresOnOneFileSeeEachOthersWrites) {
  // The running game and a tool reading the player's store at the same time.
  testsupport::ScratchDir dir;
  // Both stores stay open throughout, so one that answered from values remembered at its opening
  // would miss the other's writes.
  PrefStore game(dir.file("prefs.db"));
  PrefStore tool(dir.file("prefs.db"));
  game.setInt("LevelNum", 3);
  EXPECT_EQ(tool.getInt("LevelNum", 0), 3);
  tool.setString("UserInfo.userid", "u1");
  EXPECT_EQ(game.getString("UserInfo.userid", ""), "u1");
  tool.deleteKey("LevelNum");
  EXPECT_FALSE(game.hasKey("LevelNum"));
}

TEST(PrefStore, ValueSetJustBeforeSigkillIsThereAtNextOpen) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  {
    PrefStore store(file);
    store.setInt("LevelNum", 1);
  }
  // The parent's store is closed before the fork and the child opens its own, because an SQLite
  // connection must not be carried across a fork.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PrefStore store(file);
    store.setInt("LevelNum", 42);
    store.setFloat("BackFlowVideoHbNum", 1.25f);
    store.setString("CurLoginTime", "2026-12-18 10:04:00");
    store.deleteKey("absent");
    // SIGKILL cannot be caught, so no destructor or exit handler runs. What the parent finds
    // afterwards was saved by the set calls themselves.
    raise(SIGKILL);
    _exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  PrefStore store(file);
  EXPECT_EQ(store.getInt("LevelNum", 0), 42);
  EXPECT_EQ(store.getFloat("BackFlowVideoHbNum", 0), 1.25f);
  EXPECT_EQ(store.getString("CurLoginTime", ""), "2026-12-18 10:04:00");
}

TEST(PrefStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    // Writes a damaged file at the given path.
    void (*damage)(const std::string& file);
  };
  const Case cases[] = {
      {"garbage",
       [](const std::string& file) {
         std::ofstream out(file, std::ios::binary);
         for (int i = 0; i < 2000; ++i) out << "this is not a database, just some text " << i << "\n";
       }},
      {"truncated database",
       [](const std::string& file) {
         {
           PrefStore store(file);
           // About 400 * 200 = 80000 bytes of values, far above the three pages of 4096 bytes
           // checked below, so cutting the file to a third loses real content.
           for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(200, 'x'));
         }
         auto size = fs::file_size(file);
         ASSERT_GT(size, 3 * 4096u);
         fs::resize_file(file, size / 3 + 100);
       }},
      {"database with a prefs table of another shape",
       [](const std::string& file) {
         // This is a sound database that SQLite opens without complaint; only the columns of its
         // prefs table are wrong.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);", nullptr, nullptr,
                                nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchDir dir;
    const std::string file = dir.file("prefs.db");
    c.damage(file);
    // The bytes are taken before the store sees the file, to compare with the moved copy later.
    const std::string before = readFile(file);

    // The error log starts before the store is made, because the damage is reported while the
    // store opens.
    ErrorLog errors;
    {
      PrefStore store(file);
      EXPECT_TRUE(store.durable());
      EXPECT_TRUE(store.list().empty());
      EXPECT_TRUE(store.setInt("after", 7));
    }
    ASSERT_FALSE(errors.lines.empty());
    EXPECT_NE(errors.lines[0].find(file), std::string::npos) << errors.lines[0];

    auto copies = damagedCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print both files in full.
    EXPECT_TRUE(readFile(copies[0]) == before) << "the moved copy differs from the damaged file";

    // The second open must log no error: the fresh file is not taken for damaged in its turn.
    errors.lines.clear();
    PrefStore again(file);
    EXPECT_EQ(again.getInt("after", 0), 7);
    EXPECT_TRUE(errors.lines.empty());
  }
}

TEST(PrefStore, MissingFolderIsCreated) {
  testsupport::ScratchDir dir;
  // Neither "a" nor "b" exists yet, so the store has to make two levels of folders.
  const std::string file = (dir.path() / "a" / "b" / "prefs.db").string();
  PrefStore store(file);
  EXPECT_TRUE(store.durable());
  EXPECT_TRUE(store.setInt("x", 1));
  EXPECT_TRUE(fs::exists(file));
}

TEST(PrefStore, CurrentStoreIsSetAndClearedWhenItCloses) {
  testsupport::ScratchDir dir;
  {
    PrefStore store(dir.file("prefs.db"));
    PrefStore::setCurrent(&store);
    EXPECT_EQ(PrefStore::current(), &store);
  }
  // The destructor clears the pointer; otherwise current() would hand out a store that no longer
  // exists.
  EXPECT_EQ(PrefStore::current(), nullptr);
}
