// Opening the preference store's file, checking that it is a sound store,
// setting a damaged one aside, and the journal's statements.
#include "engine/store/PrefStoreImpl.h"

#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

// Safe to run on a half-opened store: sqlite3_finalize takes null, and each pointer is nulled
// afterwards so that a later tryOpen starts over. The statements go before the connection they
// belong to. mirrorOff records a key that loadMirror found in this file, so it does not carry over
// to the next one opened.
void PrefStore::Impl::close() {
  watch.stop();
  mirror.clear();
  mirrorValid = false;
  mirrorOff = false;
  for (sqlite3_stmt** s : {&get, &set, &del, &delAll, &list, &all, &journalInsert, &journalAll, &journalLast}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  for (auto& c : controls) {
    sqlite3_finalize(c.stmt);
    c.stmt = nullptr;
  }
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

// The reason is put together before close(), which drops the connection that sqlite3_errmsg reads
// from. After this db is null, so callers return the result at once.
std::optional<PrefStore::Impl::OpenFailure> PrefStore::Impl::fail(int rc, const std::string& what) {
  std::string reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  close();
  return OpenFailure{isDamage(rc), reason};
}

// SQL whose text equals an entry in controls is prepared at first use and then kept until close();
// any other text goes through sqlite3_exec. Both ways answer SQLITE_OK for success.
int PrefStore::Impl::exec(const char* sql) {
  for (auto& c : controls) {
    if (std::strcmp(c.sql, sql) != 0) continue;
    if (!c.stmt) {
      int rc = sqlite3_prepare_v2(db, c.sql, -1, &c.stmt, nullptr);
      if (rc != SQLITE_OK) return rc;
    }
    int rc = sqlite3_step(c.stmt);
    // Without the reset the kept statement would stay in progress. A statement that yields a row
    // counts as a failure here, because only SQLITE_DONE is turned into SQLITE_OK.
    sqlite3_reset(c.stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// SQLite's commit hook, with the Impl passed as self. A result other than 0 would turn the commit
// into a rollback.
int PrefStore::Impl::aboutToCommit(void* self) {
  if (auto& observer = static_cast<Impl*>(self)->commitObserver) observer();
  return 0;  // the commit goes on
}

// An empty answer means db is open with its statements prepared; on a failure db is closed and
// null again. The read-only way stops after prepareAll, so it creates no tables and does not start
// the watch.
std::optional<PrefStore::Impl::OpenFailure> PrefStore::Impl::tryOpen(const std::string& file, int busyMs, bool readOnlyOpen) {
  std::string companions;
  // Permissions are mended before SQLite opens the companions. A problem found here is not yet a
  // failure: its text is used only if the connection turns out to be read-only below.
  if (!readOnlyOpen) companions = store::matchCompanionWrites(file);
  const int flags = (readOnlyOpen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_NOMUTEX;
  // SQLITE_OPEN_NOMUTEX leaves the connection without a lock of its own, so two threads must not
  // use it at once.
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "open");
  // Results now carry extended codes, so a comparison with a primary code needs the low byte:
  // SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR.
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyMs);
  sqlite3_commit_hook(db, &Impl::aboutToCommit, this);
  // Read-only checks first, so a file that is set aside is left as it was.
  if (auto bad = checkIntegrity()) return bad;
  if (auto bad = checkShape()) return bad;
  if (readOnlyOpen) return prepareAll();
  // A file that opened but takes no writes (read-only on disk) is read
  // from, and writes are held.
  if (sqlite3_db_readonly(db, "main") == 1) {
    // No SQLite call failed, so the reason is written by hand; damaged stays false, which keeps
    // open() from moving a sound file aside.
    close();
    return OpenFailure{false, companions.empty() ? std::string("the file is read-only") : companions};
  }
  // WAL with a full sync at each commit: a committed setter survives a
  // killed process and a lost power supply alike.
  if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc, "journal mode");
  // WAL mode is remembered in the file, but synchronous belongs to the connection and has to be
  // set at each open.
  if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "synchronous");
  // The value column has no declared type, so SQLite keeps a value in the storage class it was
  // bound with. The mirror's comparison of storage classes relies on that.
  rc = exec(
      "CREATE TABLE IF NOT EXISTS prefs("
      "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID");
  if (rc != SQLITE_OK) return fail(rc, "create table");
  // AUTOINCREMENT does not reuse a seq after rows are deleted, so ordering by seq is the order of
  // insertion.
  rc = exec(
      "CREATE TABLE IF NOT EXISTS journal("
      "seq INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, entry TEXT NOT NULL)");
  if (rc != SQLITE_OK) return fail(rc, "create journal");
  // Comes after the tables are made, since a statement on a missing table cannot be prepared.
  if (auto bad = prepareAll()) return bad;
  watch.start(db);
  return std::nullopt;
}

// Prepares the statements on prefs only. Those of the journal wait for journalStatement, because a
// file opened read-only may have no journal table and its preferences should still be readable.
std::optional<PrefStore::Impl::OpenFailure> PrefStore::Impl::prepareAll() {
  int rc;
  struct Prep {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Prep preps[] = {
      {&get, "SELECT type, value FROM prefs WHERE key = ?1"},
      {&set,
       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&del, "DELETE FROM prefs WHERE key = ?1"},
      {&delAll, "DELETE FROM prefs"},
      {&list, "SELECT key, type, value FROM prefs ORDER BY key"},
      {&all, "SELECT key, type, value, typeof(key) = 'text' FROM prefs"},
  };
  for (const auto& p : preps) {
    rc = sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr);
    // fail() closes the store, which also finalizes the statements prepared before this one.
    if (rc != SQLITE_OK) return fail(rc, "prepare");
  }
  return std::nullopt;
}

// A sound file gives the single row "ok"; otherwise the first row describes a problem and becomes
// the reason.
std::optional<PrefStore::Impl::OpenFailure> PrefStore::Impl::checkIntegrity() {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "integrity check");
  rc = sqlite3_step(s);
  // Copied out before the finalize, which frees the text SQLite returned.
  std::string answer = rc == SQLITE_ROW ? columnText(s, 0) : std::string();
  sqlite3_finalize(s);
  if (rc != SQLITE_ROW) return fail(rc, "integrity check");
  if (answer != "ok") {
    close();
    // The query itself succeeded, so there is no error code to judge by and damaged is set
    // directly.
    return OpenFailure{true, "integrity check: " + answer};
  }
  return std::nullopt;
}

// A file without a prefs table passes as new. Otherwise the three columns are tested by preparing
// a query on them, which is not stepped; extra columns do no harm.
std::optional<PrefStore::Impl::OpenFailure> PrefStore::Impl::checkShape() {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'", -1, &s, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "schema");
  rc = sqlite3_step(s);
  sqlite3_finalize(s);
  if (rc == SQLITE_DONE) return std::nullopt;  // a fresh file
  if (rc != SQLITE_ROW) return fail(rc, "schema");
  rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs LIMIT 0", -1, &s, nullptr);
  sqlite3_finalize(s);
  if (rc == SQLITE_OK) return std::nullopt;
  auto f = fail(rc, "not a preference store");
  // A missing column is an SQL error and not a corruption code, so the flag is set here to make
  // open() move the file aside.
  f->damaged = true;
  return f;
}

// Ends in one of three states: writable (durable), readable with writes held (readOnly), or no
// connection at all with writes held.
void PrefStore::Impl::open() {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  // An error here is ignored because the open that follows would fail and report it.
  if (!parent.empty()) fs::create_directories(parent, ec);

  auto failure = tryOpen(path);
  if (failure && failure->damaged) {
    std::string moved = moveAside();
    log::error("preference store " + path + " is damaged (" + failure->reason + "); " +
               (moved.empty() ? std::string("could not move it aside") : "moved it to " + moved) +
               " and starting a fresh store");
    // When the file could not be moved, a second try would meet the same file, so the first
    // failure stands.
    failure = moved.empty() ? failure : tryOpen(path);
  }
  if (!failure) {
    durable = true;
    readOnly = false;
    return;
  }
  durable = false;
  // Reading may still work (a read-only file, a writer's lock): the player's
  // progress is then seen, and writes are held until the file takes them.
  auto reading = tryOpen(path, 0, true);
  // tryOpen answers with a failure, so an empty result means that reading works.
  readOnly = !reading;
  log::error("preference store " + path + " cannot be opened for writing (" + failure->reason + "); " +
             (readOnly ? "reading it, " : "it cannot be read either, so its values are unknown for now; ") +
             "holding new values in memory and trying again while the game runs");
  startHolding(failure->reason);
}

// Keeps three answers apart: nullopt when the file could not be read, a Held with an empty type
// when the key has no row, and otherwise the value.
std::optional<Held> PrefStore::Impl::readFile(std::string_view key) {
  if (!ready()) return std::nullopt;
  StatementUse use(get);
  bindText(get, 1, key);
  const int rc = sqlite3_step(get);
  if (rc == SQLITE_DONE) return Held{};
  if (rc != SQLITE_ROW) return std::nullopt;
  Held v;
  v.type = columnText(get, 0);
  // Keeps the low 32 bits: a stored 4294967301 reads as 5.
  if (v.type == kTypeInt) v.i = std::int32_t(sqlite3_column_int64(get, 1));
  else if (v.type == kTypeFloat) v.f = sqlite3_column_double(get, 1);
  else v.text = columnText(get, 1);
  return v;
}

// Once a delete-all is held, the file's rows count as gone, so the base is known to be absent
// without a query. A failed read leaves the base unknown.
store::HeldBase PrefStore::Impl::fileBase(std::string_view key) {
  store::HeldBase b;
  if (heldDeleteAll) return store::HeldBase{true, Held{}};
  if (auto v = readFile(key)) b = store::HeldBase{true, std::move(*v)};
  return b;
}

const store::HeldBase& PrefStore::Impl::baseOf(const std::string& key) const {
  static const store::HeldBase unknown;
  auto it = heldBase.find(key);
  return it == heldBase.end() ? unknown : it->second;
}

// True says only that a connection exists again; it may be the read-only one, as open() falls back
// to that.
bool PrefStore::Impl::recover(int rc) {
  // Inside a transaction the whole of it fails instead (and is held).
  if (!isDamage(rc) || !durable || transactionDepth > 0) return false;
  log::error("preference store " + path + " failed while in use (" + sqlite3_errstr(rc) + ")");
  // The connection is given up before its file is renamed, and open() then starts from a null db.
  close();
  std::string moved = moveAside();
  if (!moved.empty()) log::error("preference store: moved damaged " + path + " to " + moved);
  open();
  return db != nullptr;
}

// The reference is to the member itself, so the prepared statement is kept for later calls and
// close() finalizes it. After a failure it is null and the next call tries again.
sqlite3_stmt* PrefStore::Impl::journalStatement(sqlite3_stmt*& s, const char* sql) {
  if (!s && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  return s;
}

bool PrefStore::Impl::insertJournal(const std::string& name, const std::string& entry) {
  sqlite3_stmt* s = journalStatement(journalInsert, "INSERT INTO journal(name, entry) VALUES(?1, ?2)");
  if (!s) return false;
  StatementUse use(s);
  bindText(s, 1, name);
  bindText(s, 2, entry);
  return sqlite3_step(s) == SQLITE_DONE;
}

// Held entries are newer than the file's and follow them. With "a" and "b" in the file and "c"
// held, the full list is a, b, c; lastOnly fetches b and then replaces it with c. If the file
// cannot be read, the held entries alone are returned.
std::vector<std::string> PrefStore::Impl::readJournal(std::string_view name, bool lastOnly) {
  std::vector<std::string> out;
  sqlite3_stmt* s = !ready() ? nullptr
                    : lastOnly ? journalStatement(journalLast, "SELECT entry FROM journal WHERE name = ?1 ORDER BY seq DESC LIMIT 1")
                               : journalStatement(journalAll, "SELECT entry FROM journal WHERE name = ?1 ORDER BY seq");
  if (s) {
    StatementUse use(s);
    bindText(s, 1, name);
    while (sqlite3_step(s) == SQLITE_ROW) out.push_back(columnText(s, 0));
  }
  for (const auto& [n, e] : heldJournal) {
    if (n != name) continue;
    if (lastOnly) out.assign(1, e);
    else out.push_back(e);
  }
  return out;
}

}  // namespace engine
