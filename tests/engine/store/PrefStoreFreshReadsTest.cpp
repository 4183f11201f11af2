// The store answers reads from memory; these catch an answer that is no
// longer what the file holds: another process or connection wrote it, a
// transaction did not commit, a value kept in another form, a held write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"
#include "support/ScratchDir.h"

using engine::PrefStore;

namespace {

// A plain SQLite connection on the store's file: what another program sees
// and writes.
class RawFile {
 public:
  explicit RawFile(const std::string& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_busy_timeout(db_, 2000);
  }
  ~RawFile() { sqlite3_close(db_); }
  void exec(const std::string& sql) {
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << ": " << sql;
  }
  // The first column of the first row, as text; "<none>" without a row.
  std::string one(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return out;
  }
  // Every key with its type and value text, ordered by key.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs ORDER BY key", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < 3; ++c) row += std::string(c ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(s, c));
      out.push_back(row);
    }
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::vector<std::string> rowsOf(PrefStore& store) {
  std::vector<std::string> out;
  for (const auto& e : store.list()) out.push_back(e.key + "|" + e.type + "|" + e.value);
  return out;
}

// Runs sql in a child process on its own connection, as `puzzle prefs set`
// or a second game would.
void inAnotherProcess(const std::string& file, const std::string& sql) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(file.c_str(), &db);
    sqlite3_busy_timeout(db, 2000);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(rc == SQLITE_OK ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sql;
}

}  // namespace

TEST(PrefStoreFreshReads, WritesOfAnotherProcessAreReadAtOnce) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  PrefStore store(file);
  store.setInt("LevelNum", 3);
  store.setString("UserInfo.userid", "u1");
  store.setInt("Task_Pass", 1);
  EXPECT_EQ(store.getInt("LevelNum"), 3);

  // Each step: maybe a write of the game's own first (the other commit then
  // lands between it and the next read), then the other program's commit.
  struct Step {
    std::function<void()> own;
    std::string other;
  } steps[] = {
      {{}, "UPDATE prefs SET value = 12 WHERE key = 'LevelNum'"},
      {[&] { store.setInt("Task_Pass", 2); }, "INSERT INTO prefs VALUES('UserInfo.nickName', 'string', 'Lili')"},
      {{}, "DELETE FROM prefs WHERE key = 'UserInfo.userid'"},
      {[&] { store.setInt("LevelNum", 13); }, "UPDATE prefs SET type = 'string', value = 'x' WHERE key = 'LevelNum'"},
      {[&] { EXPECT_EQ(store.getString("LevelNum"), "x"); }, "DELETE FROM prefs"},
      {[&] { store.setInt("Task_Pass", 5); }, "INSERT INTO prefs VALUES('Task_Pass', 'int', 6) "
                                              "ON CONFLICT(key) DO UPDATE SET value = 6"},
  };
  for (const auto& step : steps) {
    if (step.own) step.own();
    inAnotherProcess(file, step.other);
    EXPECT_EQ(rowsOf(store), RawFile(file).rows()) << "after: " << step.other;
  }
  EXPECT_EQ(store.getInt("Task_Pass"), 6);
  EXPECT_FALSE(store.hasKey("LevelNum"));
  EXPECT_EQ(store.getInt("LevelNum", -1), -1);
}

TEST(PrefStoreFreshReads, TwoConnectionsOfOneProcessAndASameValueWrite) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  PrefStore game(file);
  RawFile other(file);
  game.setInt("LevelNum", 1);
  game.setFloat("BackFlowVideoHbNum", 0.5f);
  game.setString("CurLoginTime", "2026-12-18 10:04:00");

  // The file moved on since the game last wrote these; writing the game's
  // value again must land.
  other.exec("UPDATE prefs SET value = 2 WHERE key = 'LevelNum'");
  other.exec("UPDATE prefs SET value = 0.75 WHERE key = 'BackFlowVideoHbNum'");
  other.exec("UPDATE prefs SET value = 'later' WHERE key = 'CurLoginTime'");
  EXPECT_TRUE(game.setInt("LevelNum", 1));
  EXPECT_TRUE(game.setFloat("BackFlowVideoHbNum", 0.5f));
  EXPECT_TRUE(game.setString("CurLoginTime", "2026-12-18 10:04:00"));
  EXPECT_EQ(other.one("SELECT value FROM prefs WHERE key = 'LevelNum'"), "1");
  EXPECT_EQ(other.one("SELECT value FROM prefs WHERE key = 'BackFlowVideoHbNum'"), "0.5");
  EXPECT_EQ(other.one("SELECT value FROM prefs WHERE key = 'CurLoginTime'"), "2026-12-18 10:04:00");

  // A commit of the other connection just before one of the game's own is
  // read all the same.
  EXPECT_EQ(game.getInt("LevelNum"), 1);
  other.exec("INSERT INTO prefs VALUES('Task_Pass', 'int', 3)");
  game.setInt("Task_AllPass", 1);
  EXPECT_EQ(game.getInt("Task_Pass"), 3);

  // The same value under another type is a change.
  EXPECT_TRUE(game.setString("LevelNum", "1"));
  EXPECT_EQ(other.one("SELECT type || ':' || typeof(value) FROM prefs WHERE key = 'LevelNum'"), "string:text");
  EXPECT_EQ(game.getInt("LevelNum", -1), -1);
}

TEST(PrefStoreFreshReads, ATransactionThatDoesNotCommitLeavesReadsAsTheFile) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  PrefStore store(file);
  store.setInt("balance", 10);
  store.setString("keep", "k");
  const std::vector<std::string> before = RawFile(file).rows();

  struct Case {
    const char* name;
    std::function<bool(std::function<void()>)> run;  // runs the writes inside a transaction that does not commit
  } cases[] = {
      {"the body says no", [&](auto writes) { return store.transaction([&] { writes(); return false; }); }},
      {"a nested body says no",
       [&](auto writes) {
         return store.transaction([&] {
           writes();
           store.transaction([] { return false; });
           return true;
         });
       }},
      {"the body throws",
       [&](auto writes) {
         try {
           store.transaction([&]() -> bool {
             writes();
             throw std::runtime_error("boom");
           });
         } catch (const std::runtime_error&) {
         }
         return false;
       }},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.run([&] {
      store.setInt("balance", 99);
      store.setString("new", "n");
      store.deleteKey("keep");
      // Inside, reads answer the body's own writes.
      EXPECT_EQ(store.getInt("balance"), 99) << c.name;
      EXPECT_FALSE(store.hasKey("keep")) << c.name;
    })) << c.name;
    EXPECT_EQ(store.getInt("balance"), 10) << c.name;
    EXPECT_FALSE(store.hasKey("new")) << c.name;
    EXPECT_EQ(store.getString("keep"), "k") << c.name;
    EXPECT_EQ(rowsOf(store), before) << c.name;
  }
  // deleteAll taken back too.
  EXPECT_FALSE(store.transaction([&] { return store.deleteAll() && false; }));
  EXPECT_EQ(rowsOf(store), before);
}

TEST(PrefStoreFreshReads, ValuesKeptInOtherFormsReadAsTheirQueriesDid) {
  // A hand-edited or older file: the value column keeps whatever was put in.
  struct Case {
    const char* key;
    const char* row;  // type, value as SQL
    int asInt;
    float asFloat;
    const char* asString;
    const char* entryType;
    const char* entryValue;
  } cases[] = {
      {"intAsText", "'int', '42'", 42, -1, "-", "int", "42"},
      {"intAsReal", "'int', 2.75", 2, -1, "-", "int", "2.75"},
      {"intTooWide", "'int', 5000000000", 705032704, -1, "-", "int", "5000000000"},
      {"floatAsText", "'float', '0.25'", -1, 0.25f, "-", "float", "0.25"},
      {"floatAsInteger", "'float', 3", -1, 3.0f, "-", "float", "3"},
      {"stringAsInteger", "'string', 12", -1, -1, "12", "string", "12"},
      {"otherType", "'bool', 1", -1, -1, "-", "bool", "1"},
  };
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  PrefStore store(file);
  store.setInt("loaded", 1);  // the store has read the file before the rows go in
  RawFile raw(file);
  for (const auto& c : cases)
    raw.exec(std::string("INSERT INTO prefs VALUES('") + c.key + "', " + c.row + ")");
  for (const auto& c : cases) {
    EXPECT_EQ(store.getInt(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(store.getFloat(c.key, -1), c.asFloat) << c.key;
    EXPECT_EQ(store.getString(c.key, "-"), c.asString) << c.key;
    auto e = store.entry(c.key);
    ASSERT_TRUE(e) << c.key;
    EXPECT_EQ(e->type, c.entryType) << c.key;
    EXPECT_EQ(e->value, c.entryValue) << c.key;
  }
  // Setting the value it reads as stores it the way the setter does.
  EXPECT_TRUE(store.setInt("intAsText", 42));
  EXPECT_EQ(raw.one("SELECT typeof(value) FROM prefs WHERE key = 'intAsText'"), "integer");

  // A key kept as a blob is no text key: it is listed, never found by name,
  // and the rest still reads right and fresh.
  raw.exec("INSERT INTO prefs VALUES(x'41', 'int', 7)");
  EXPECT_EQ(store.getInt("A", -1), -1);
  EXPECT_EQ(store.list().size(), std::size(cases) + 2);
  raw.exec("UPDATE prefs SET value = 8 WHERE key = 'loaded'");
  EXPECT_EQ(store.getInt("loaded"), 8);
  EXPECT_TRUE(store.setInt("loaded", 1));
  EXPECT_EQ(raw.one("SELECT value FROM prefs WHERE key = 'loaded'"), "1");
}

TEST(PrefStoreFreshReads, WhileWritesAreHeldTheFileIsStillReadFresh) {
  testsupport::ScratchDir dir;
  const std::string file = dir.file("prefs.db");
  PrefStore store(file);
  store.setInt("LevelNum", 4);
  store.setInt("Task_Pass", 1);
  EXPECT_EQ(store.getInt("LevelNum"), 4);

  // Another program commits, then keeps the writer's lock.
  RawFile other(file);
  other.exec("UPDATE prefs SET value = 9 WHERE key = 'Task_Pass'");
  other.exec("BEGIN IMMEDIATE");
  EXPECT_FALSE(store.setInt("LevelNum", 5));
  ASSERT_TRUE(store.hasUnsaved());
  EXPECT_EQ(store.getInt("LevelNum"), 5) << "held";
  EXPECT_EQ(store.getInt("Task_Pass"), 9) << "the other program's commit";
  other.exec("COMMIT");

  other.exec("UPDATE prefs SET value = 10 WHERE key = 'Task_Pass'");
  EXPECT_EQ(store.getInt("Task_Pass"), 10);
  EXPECT_TRUE(store.retry());
  EXPECT_EQ(store.getInt("LevelNum"), 5);
  EXPECT_EQ(other.one("SELECT value FROM prefs WHERE key = 'LevelNum'"), "5");
  other.exec("UPDATE prefs SET value = 6 WHERE key = 'LevelNum'");
  EXPECT_EQ(store.getInt("LevelNum"), 6);
  EXPECT_EQ(rowsOf(store), other.rows());
}
