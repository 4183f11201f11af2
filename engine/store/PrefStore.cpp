#include "engine/store/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "engine/codec/FloatText.h"
#include "engine/codec/Json.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/store/ChangeWatch.h"
#include "engine/store/HeldMerge.h"
#include "engine/store/HeldValue.h"
#include "engine/store/SetAside.h"
#include "engine/store/UnsavedFile.h"

namespace engine {
namespace fs = std::filesystem;
using codec::Json;

namespace {

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

std::atomic<PrefStore*> currentStore{nullptr};

// Resets a cached statement when a call is done with it, whichever way it ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_STATIC);
}

bool columnIs(sqlite3_stmt* s, int col, const char* text) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p && std::strcmp(p, text) == 0;
}

std::string columnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string(p, size_t(sqlite3_column_bytes(s, col))) : std::string();
}

// Codes that mean the file itself is bad, not that the moment was bad.
bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || rc == SQLITE_IOERR_SHORT_READ;
}

}  // namespace

// A value written while the file could not take it.
using store::Held;
// The journal that records which files of values kept beside the store were
// read back into it (committed with their values, so never read twice).
constexpr const char* kReadBackJournal = "PrefStore.readBack";

// A row of the file as the store last read or wrote it: its type, how
// SQLite keeps the value, and the value as the getters of its type read it
// (the conversions SQLite made itself when the row was read).
struct Mirrored {
  std::string type;
  int storage = SQLITE_NULL;
  std::int64_t i = 0;  // for "int"
  double d = 0;        // for "float"
  std::string text;    // for "int" and every other type
};

struct PrefStore::Impl {
  std::string path;
  bool durable = false;
  bool readOnly = false;  // the file is open for reading only
  std::map<std::string, Held, std::less<>> held;
  // For each held key, the file's value it was made from.
  std::map<std::string, store::HeldBase, std::less<>> heldBase;
  PrefStore::MergeRule mergeRule;
  // Files of values an earlier store kept beside this one, held now.
  std::vector<std::string> readBackFiles;
  bool heldDeleteAll = false;  // every key of the file counts as deleted
  std::string trouble;         // why values are held; empty when none are
  PrefStore::TroubleListener listener;
  PrefStore::CommitObserver commitObserver;
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* list = nullptr;
  sqlite3_stmt* all = nullptr;  // every row, for the mirror
  sqlite3_stmt* journalInsert = nullptr;
  sqlite3_stmt* journalAll = nullptr;
  sqlite3_stmt* journalLast = nullptr;
  // Every row of the file while it is open for writing, so that a read needs
  // no query. It is trusted while no other connection committed (the watch
  // tells) and follows this store's own writes; a transaction that does not
  // commit drops it, and the next read loads it again.
  std::map<std::string, Mirrored, std::less<>> mirror;
  bool mirrorValid = false;
  bool mirrorOff = false;  // the file has rows it cannot stand for: queries answer
  std::int64_t mirrorVersion = 0;
  store::ChangeWatch watch;
  std::recursive_mutex mutex;  // (recursive: a transaction's body calls the setters)
  // Journal entries written while the file could not take them, in order.
  std::vector<std::pair<std::string, std::string>> heldJournal;
  // The transaction under way: its depth, whether a write in it failed, and
  // what it wrote (held as a whole when the file does not take the commit).
  int transactionDepth = 0;
  bool transactionFailed = false;     // a write in it failed: held at the end
  bool transactionAbandoned = false;  // a nested body took it back
  std::string transactionTrouble;
  std::vector<std::pair<std::string, Held>> pendingValues;
  std::vector<std::pair<std::string, std::string>> pendingJournal;

  struct OpenFailure {
    bool damaged;
    std::string reason;
  };

  ~Impl() { close(); }

  void close() {
    watch.stop();
    mirror.clear();
    mirrorValid = false;
    mirrorOff = false;
    for (sqlite3_stmt** s : {&get, &set, &del, &delAll, &list, &all, &journalInsert, &journalAll, &journalLast}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::optional<OpenFailure> fail(int rc, const std::string& what) {
    std::string reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    close();
    return OpenFailure{isDamage(rc), reason};
  }

  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  static int aboutToCommit(void* self) {
    if (auto& observer = static_cast<Impl*>(self)->commitObserver) observer();
    return 0;  // the commit goes on
  }

  // Opens `file` and checks it is a sound store; nothing on success. With
  // readOnly the file is only read (writes are held); busyMs is how long a
  // call waits on another program's lock.
  std::optional<OpenFailure> tryOpen(const std::string& file, int busyMs = 2000, bool readOnlyOpen = false) {
    std::string companions;
    if (!readOnlyOpen) companions = store::matchCompanionWrites(file);
    const int flags = (readOnlyOpen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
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
      close();
      return OpenFailure{false, companions.empty() ? std::string("the file is read-only") : companions};
    }
    // WAL with a full sync at each commit: a committed setter survives a
    // killed process and a lost power supply alike.
    if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc, "journal mode");
    if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "synchronous");
    rc = exec(
        "CREATE TABLE IF NOT EXISTS prefs("
        "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID");
    if (rc != SQLITE_OK) return fail(rc, "create table");
    rc = exec(
        "CREATE TABLE IF NOT EXISTS journal("
        "seq INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, entry TEXT NOT NULL)");
    if (rc != SQLITE_OK) return fail(rc, "create journal");
    if (auto bad = prepareAll()) return bad;
    watch.start(db);
    return std::nullopt;
  }

  std::optional<OpenFailure> prepareAll() {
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
      if (rc != SQLITE_OK) return fail(rc, "prepare");
    }
    return std::nullopt;
  }

  std::optional<OpenFailure> checkIntegrity() {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "integrity check");
    rc = sqlite3_step(s);
    std::string answer = rc == SQLITE_ROW ? columnText(s, 0) : std::string();
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) return fail(rc, "integrity check");
    if (answer != "ok") {
      close();
      return OpenFailure{true, "integrity check: " + answer};
    }
    return std::nullopt;
  }

  // A "prefs" table of another shape means the file is not one of our stores.
  std::optional<OpenFailure> checkShape() {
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
    f->damaged = true;
    return f;
  }

  std::string moveAside() { return store::setAsideDamaged(path); }

  void open() {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    auto failure = tryOpen(path);
    if (failure && failure->damaged) {
      std::string moved = moveAside();
      log::error("preference store " + path + " is damaged (" + failure->reason + "); " +
                 (moved.empty() ? std::string("could not move it aside") : "moved it to " + moved) +
                 " and starting a fresh store");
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
    readOnly = !reading;
    log::error("preference store " + path + " cannot be opened for writing (" + failure->reason + "); " +
               (readOnly ? "reading it, " : "it cannot be read either, so its values are unknown for now; ") +
               "holding new values in memory and trying again while the game runs");
    startHolding(failure->reason);
  }

  // The key's value in the file now (type empty: no such key); nothing when
  // the file cannot be read.
  std::optional<Held> readFile(std::string_view key) {
    if (!ready()) return std::nullopt;
    StatementUse use(get);
    bindText(get, 1, key);
    const int rc = sqlite3_step(get);
    if (rc == SQLITE_DONE) return Held{};
    if (rc != SQLITE_ROW) return std::nullopt;
    Held v;
    v.type = columnText(get, 0);
    if (v.type == kTypeInt) v.i = std::int32_t(sqlite3_column_int64(get, 1));
    else if (v.type == kTypeFloat) v.f = sqlite3_column_double(get, 1);
    else v.text = columnText(get, 1);
    return v;
  }
  store::HeldBase fileBase(std::string_view key) {
    store::HeldBase b;
    if (heldDeleteAll) return store::HeldBase{true, Held{}};
    if (auto v = readFile(key)) b = store::HeldBase{true, std::move(*v)};
    return b;
  }
  const store::HeldBase& baseOf(const std::string& key) const {
    static const store::HeldBase unknown;
    auto it = heldBase.find(key);
    return it == heldBase.end() ? unknown : it->second;
  }

  // ---- values an earlier store kept beside the file ----

  void readBack() {
    const auto files = store::unsavedFilesBeside(path);
    if (files.empty()) return;
    std::vector<std::string> done = readJournal(kReadBackJournal, false);
    std::vector<store::UnsavedSet> sets(files.size());
    std::vector<bool> ok(files.size(), false);
    for (size_t n = 0; n < files.size(); ++n) {
      std::string why;
      ok[n] = store::readUnsaved(files[n], sets[n], &why);
      if (!ok[n]) log::error("preference store: cannot read back " + files[n] + " (" + why + "); left as it is");
      else done.insert(done.end(), sets[n].replaces.begin(), sets[n].replaces.end());
    }
    size_t values = 0;
    for (size_t n = 0; n < files.size(); ++n) {
      if (!ok[n]) continue;
      const std::string name = fs::path(files[n]).filename().string();
      if (std::find(done.begin(), done.end(), name) != done.end()) {
        store::retireUnsaved(files[n], "saved");  // read back before; only its renaming was left
        continue;
      }
      store::UnsavedSet& set = sets[n];
      if (set.deleteAll) {
        held.clear();
        heldBase.clear();
        heldDeleteAll = true;
      }
      for (store::UnsavedValue& u : set.values) holdReadBack(u);
      for (auto& e : set.journal) heldJournal.push_back(std::move(e));
      values += set.values.size() + set.journal.size();
      readBackFiles.push_back(files[n]);
    }
    if (readBackFiles.empty()) return;
    log::info("preference store: read back " + std::to_string(values) + " value(s) kept beside " + path +
              " by an earlier run");
    if (!durable || !saveHeld()) startHolding(trouble.empty() ? "values kept by an earlier run are not saved yet" : trouble);
  }

  // A value kept by an earlier run: merged at once with what the file (or
  // an earlier kept value) holds now when that can be read, else held as it
  // was kept, to be merged when it is saved.
  void holdReadBack(store::UnsavedValue& u) {
    std::optional<Held> now;
    if (auto it = held.find(u.key); it != held.end()) now = it->second;
    else if (heldDeleteAll) now = Held{};
    else now = readFile(u.key);
    if (!now) {
      heldBase[u.key] = u.base;
      held[u.key] = std::move(u.value);
      return;
    }
    Held merged = store::mergeHeld(u.key, u.base, *now, u.value, mergeRule);
    if (!heldBase.count(u.key)) heldBase[u.key] = fileBase(u.key);
    held[u.key] = std::move(merged);
  }

  // ---- values held while the file cannot take them ----

  // What is held for the key. Inside a transaction whose write failed the
  // body's own writes come first: the file keeps none of them, and the body
  // reads back what it wrote.
  const Held* heldFor(std::string_view key) const {
    if (transactionFailed)
      for (auto it = pendingValues.rbegin(); it != pendingValues.rend(); ++it)
        if (it->first == key) return &it->second;
    auto it = held.find(key);
    return it == held.end() ? nullptr : &it->second;
  }
  // Whether the key's answer comes from what is held (nothing of the file counts).
  bool answersFromHeld(std::string_view key) const { return heldFor(key) || heldDeleteAll; }
  std::string heldText(const Held& v) const {
    return v.type == kTypeInt ? std::to_string(v.i) : v.type == kTypeFloat ? floatText(float(v.f)) : v.text;
  }
  bool holding() const { return !held.empty() || heldDeleteAll || !heldJournal.empty() || !trouble.empty(); }

  void startHolding(const std::string& reason) {
    const bool fresh = trouble.empty();
    trouble = reason.empty() ? "the file cannot take writes" : reason;
    if (fresh && listener) listener(true, trouble);
  }

  void hold(std::string_view key, Held value, const std::string& reason) {
    if (trouble.empty())
      log::error("preference store: cannot save to " + path + " now (" + reason +
                 "); progress is kept in memory and saved as soon as the file takes it");
    std::string name(key);
    if (!heldBase.count(name)) heldBase.emplace(name, fileBase(key));
    held[std::move(name)] = std::move(value);
    startHolding(reason);
  }

  // Whether a read-only file (or one another program holds) takes writes
  // now, tried on a connection of its own so that the file stays readable
  // meanwhile.
  bool writableNow(std::string& why) {
    why = store::matchCompanionWrites(path);
    sqlite3* probe = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    bool ok = rc == SQLITE_OK && sqlite3_db_readonly(probe, "main") == 0;
    if (ok) {
      sqlite3_busy_timeout(probe, 0);
      rc = sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      ok = rc == SQLITE_OK;
      if (ok) sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (!ok && why.empty()) why = probe && rc != SQLITE_OK ? sqlite3_errmsg(probe) : "the file is read-only";
    if (!ok && rc != SQLITE_OK && (rc & 0xff) == SQLITE_READONLY && fileAndCompanionsWritable()) {
      // SQLite shares one mapping of the "-shm" between the connections of
      // a process: opened read-only by the reader, it stays so for the
      // probe. The file itself is writable now, so the reader makes way.
      ok = true;
    }
    sqlite3_close_v2(probe);
    return ok;
  }
  bool fileAndCompanionsWritable() const {
    for (const std::string& f : {path, path + "-shm", path + "-wal"}) {
      std::error_code ec;
      if (f != path && !fs::exists(f, ec)) continue;
      if (::faccessat(AT_FDCWD, f.c_str(), W_OK, AT_EACCESS) != 0) return false;
    }
    return true;
  }

  // Writes every held value in one transaction; true when nothing is left.
  bool saveHeld() {
    if (!holding()) return true;
    if (!db || readOnly || !durable) {
      // A reader keeps reading until the file takes writes.
      std::string why;
      if (ready() && readOnly && !writableNow(why)) {
        trouble = why;
        return false;
      }
      const bool wasReadable = ready();
      close();
      auto failure = tryOpen(path, 0);
      if (failure && failure->damaged) {
        std::string moved = moveAside();
        if (!moved.empty()) log::error("preference store " + path + " is damaged (" + failure->reason + "); moved it to " + moved);
        failure = moved.empty() ? failure : tryOpen(path, 0);
      }
      if (failure) {
        // Keep reading what can be read meanwhile; when nothing can be, the
        // values made from now on are made without the file's.
        close();
        readOnly = !tryOpen(path, 0, true);
        if (!readOnly && wasReadable) log::error("preference store " + path + " cannot be read now (" + failure->reason + ")");
        trouble = failure->reason;
        return false;
      }
      durable = true;
      readOnly = false;
    }
    sqlite3_busy_timeout(db, 0);
    mirrorValid = false;  // the held values go in past the mirror
    bool saved = !fileMovedOnAny() || keepCopyBeforeMerge();
    saved = saved && exec("BEGIN IMMEDIATE") == SQLITE_OK;
    if (saved && heldDeleteAll) saved = stepOnce(delAll, [](sqlite3_stmt*) {});
    for (auto it = held.begin(); saved && it != held.end(); ++it) {
      const std::string& key = it->first;
      Held v = it->second;
      if (!heldDeleteAll) {
        // Inside the commit: what the file holds now decides, never a stale look.
        const std::optional<Held> now = readFile(key);
        if (!now) {
          saved = false;
          break;
        }
        v = store::mergeHeld(key, baseOf(key), *now, v, mergeRule);
        if (v == *now) continue;
      }
      if (v.type.empty()) {
        saved = stepOnce(del, [&](sqlite3_stmt* s) { bindText(s, 1, key); });
      } else {
        saved = stepOnce(set, [&](sqlite3_stmt* s) {
          bindText(s, 1, key);
          sqlite3_bind_text(s, 2, v.type.c_str(), -1, SQLITE_TRANSIENT);
          if (v.type == kTypeInt) sqlite3_bind_int(s, 3, v.i);
          else if (v.type == kTypeFloat) sqlite3_bind_double(s, 3, v.f);
          else bindText(s, 3, v.text);
        });
      }
    }
    for (auto it = heldJournal.begin(); saved && it != heldJournal.end(); ++it) saved = insertJournal(it->first, it->second);
    for (auto it = readBackFiles.begin(); saved && it != readBackFiles.end(); ++it)
      saved = insertJournal(kReadBackJournal, fs::path(*it).filename().string());
    saved = saved && exec("COMMIT") == SQLITE_OK;
    if (!saved) {
      trouble = sqlite3_errmsg(db);
      exec("ROLLBACK");
      sqlite3_busy_timeout(db, 2000);
      return false;
    }
    sqlite3_busy_timeout(db, 2000);
    log::info("preference store: saved " + std::to_string(held.size() + heldJournal.size()) +
              " value(s) held in memory to " + path);
    held.clear();
    heldBase.clear();
    heldJournal.clear();
    heldDeleteAll = false;
    trouble.clear();
    for (const std::string& f : readBackFiles) store::retireUnsaved(f, "saved");
    readBackFiles.clear();
    if (listener) listener(false, {});
    return true;
  }

  // Whether any held value meets a file that moved on since it was made.
  bool fileMovedOnAny() {
    if (heldDeleteAll) return false;
    for (const auto& [key, v] : held) {
      const std::optional<Held> now = readFile(key);
      if (!now || store::fileMovedOn(baseOf(key), *now, v)) return true;
    }
    return false;
  }

  template <class Bind>
  bool stepOnce(sqlite3_stmt* s, Bind&& bind) {
    StatementUse use(s);
    bind(s);
    return sqlite3_step(s) == SQLITE_DONE;
  }

  // Values made without the file's, or the file moved on since they were
  // made: the file as it was is kept beside it before they go in.
  bool keepCopyBeforeMerge() {
    std::string copy = path + ".before-merge-" + store::utcStamp();
    sqlite3_stmt* s = nullptr;
    bool ok = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &s, nullptr) == SQLITE_OK;
    if (ok) {
      bindText(s, 1, copy);
      ok = sqlite3_step(s) == SQLITE_DONE;
    }
    sqlite3_finalize(s);
    if (ok) log::info("preference store: kept " + path + " as it was in " + copy + " before saving this run's values");
    else log::error("preference store: cannot keep a copy of " + path + " before saving this run's values");
    return ok;
  }

  // Called as the store closes: what is still held goes beside the file.
  void keepUnsavedAside() {
    if (!holding() || saveHeld()) return;
    if (held.empty() && heldJournal.empty() && !heldDeleteAll && readBackFiles.empty()) return;  // nothing was written
    store::UnsavedSet set;
    set.deleteAll = heldDeleteAll;
    for (const auto& [key, v] : held) set.values.push_back({key, v, baseOf(key)});
    set.journal = heldJournal;
    for (const std::string& f : readBackFiles) set.replaces.push_back(fs::path(f).filename().string());
    std::string file = store::unsavedFileName(path);
    std::string why;
    if (store::writeUnsaved(file, set, &why)) {
      log::error("preference store: " + path + " never took this run's last " + std::to_string(held.size()) +
                 " value(s) (" + trouble + "); they are kept in " + file + " and read back at the next start");
      for (const std::string& f : readBackFiles) store::retireUnsaved(f, "carried");
    } else {
      std::string keys;
      for (const auto& [key, v] : held) keys += (keys.empty() ? "" : ", ") + key;
      log::error("preference store: " + path + " never took this run's values (" + trouble + ") and " + file +
                 " cannot be written (" + why + "); lost: " + keys);
    }
  }

  // A statement failed with rc while the store was in use: when the file
  // turned out damaged, set it aside and start afresh. Answers whether it did.
  bool recover(int rc) {
    // Inside a transaction the whole of it fails instead (and is held).
    if (!isDamage(rc) || !durable || transactionDepth > 0) return false;
    log::error("preference store " + path + " failed while in use (" + sqlite3_errstr(rc) + ")");
    close();
    std::string moved = moveAside();
    if (!moved.empty()) log::error("preference store: moved damaged " + path + " to " + moved);
    open();
    return db != nullptr;
  }

  bool ready() const { return db != nullptr && get != nullptr; }

  // Journal statements are made when first used: a file opened only for
  // reading may have no journal table yet.
  sqlite3_stmt* journalStatement(sqlite3_stmt*& s, const char* sql) {
    if (!s && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
      sqlite3_finalize(s);
      s = nullptr;
    }
    return s;
  }
  bool insertJournal(const std::string& name, const std::string& entry) {
    sqlite3_stmt* s = journalStatement(journalInsert, "INSERT INTO journal(name, entry) VALUES(?1, ?2)");
    if (!s) return false;
    StatementUse use(s);
    bindText(s, 1, name);
    bindText(s, 2, entry);
    return sqlite3_step(s) == SQLITE_DONE;
  }
  std::vector<std::string> readJournal(std::string_view name, bool lastOnly) {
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

  // The end of the outermost transaction.
  bool finishTransaction(bool ok) {
    auto values = std::move(pendingValues);
    auto entries = std::move(pendingJournal);
    pendingValues.clear();
    pendingJournal.clear();
    const bool failed = transactionFailed;
    transactionFailed = false;
    if (ok && !failed && exec("COMMIT") == SQLITE_OK) return true;
    mirrorValid = false;  // it followed writes the file does not keep
    std::string reason = failed ? transactionTrouble : ok ? std::string(sqlite3_errmsg(db)) : std::string();
    transactionTrouble.clear();
    exec("ROLLBACK");
    if (!ok) {  // the body took it back
      transactionTrouble.clear();
      return false;
    }
    // The file did not take it: all of it is held and saved later in one go.
    if (reason.empty()) reason = "the commit failed";
    log::error("preference store: a transaction could not be committed (" + reason + "); it is held");
    for (auto& [key, v] : values) hold(key, std::move(v), reason);
    for (auto& e : entries) heldJournal.push_back(std::move(e));
    startHolding(reason);
    return false;
  }

  // Looks the key up; on a row, calls read(stmt) with the type and value columns.
  template <class Read>
  void lookup(std::string_view key, Read&& read) {
    if (!ready()) return;
    int rc;
    {
      StatementUse use(get);
      bindText(get, 1, key);
      rc = sqlite3_step(get);
      if (rc == SQLITE_ROW) {
        read(get);
        return;
      }
    }
    if (rc != SQLITE_DONE) {
      log::error("preference store: reading a key failed: " + std::string(sqlite3_errstr(rc)));
      recover(rc);
    }
  }

  // Runs one committed write; bind fills the statement's parameters. When
  // the file cannot take it now, `value` is held instead (and false answered).
  template <class Bind>
  bool write(sqlite3_stmt* Impl::*which, Bind&& bind, std::string_view key, const Held& value, bool unchanged = false) {
    // Once values are held, new ones join them (in order) until retry()
    // saves them all: the file is not waited on at every write.
    if (holding()) {
      hold(key, value, trouble);
      return false;
    }
    if (transactionDepth > 0) {
      // Its fate is the transaction's: committed with it, or held with it.
      pendingValues.emplace_back(std::string(key), value);
      if (!ready() || transactionFailed) {
        transactionFailed = true;
        return false;
      }
    }
    // The file holds this very value already: there is nothing to commit.
    if (unchanged) return true;
    std::string reason;
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!ready()) break;
      sqlite3_stmt* s = this->*which;
      int rc;
      {
        StatementUse use(s);
        bind(s);
        rc = sqlite3_step(s);
      }
      if (rc == SQLITE_DONE) return true;
      reason = sqlite3_errstr(rc);
      log::error("preference store: writing failed: " + reason);
      if (transactionDepth > 0) {
        transactionFailed = true;
        transactionTrouble = reason;  // held when the transaction ends
        return false;
      }
      if (!recover(rc)) break;
    }
    hold(key, value, reason);
    return false;
  }

  template <class BindValue>
  bool setValue(std::string_view key, const char* type, const Held& value, BindValue&& bindValue) {
    const bool unchanged = mirrorHolds(key, value);
    const bool done = write(&Impl::set, [&](sqlite3_stmt* s) {
      bindText(s, 1, key);
      sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC);
      bindValue(s);
    }, key, value, unchanged);
    if (done && !unchanged) mirrorPut(key, value);
    return done;
  }

  // ---- the mirror of the file ----

  bool mirrorWanted() const { return db && all && durable && !readOnly && !mirrorOff; }

  // Whether the mirror answers for the file now; it is loaded again first
  // when another connection committed since it was last trusted.
  bool mirrorFresh() {
    if (!mirrorWanted()) return false;
    if (mirrorValid && watch.untouched()) return true;
    const store::ChangeWatch::Mark mark = watch.mark();
    // The version and the rows come from one read transaction (or from the
    // store's own transaction when one is open).
    const bool ownRead = sqlite3_get_autocommit(db) != 0;
    if (ownRead && exec("BEGIN") != SQLITE_OK) return false;
    const std::optional<std::int64_t> version = watch.dataVersion();
    bool ok = version.has_value();
    if (ok && (!mirrorValid || *version != mirrorVersion)) ok = loadMirror();
    if (ownRead && exec("COMMIT") != SQLITE_OK) exec("ROLLBACK");
    if (!ok) {
      mirrorValid = false;
      watch.forget();
      return false;
    }
    mirrorVersion = *version;
    mirrorValid = true;
    watch.settle(mark);
    return true;
  }

  bool loadMirror() {
    std::map<std::string, Mirrored, std::less<>> rows;
    int rc;
    {
      StatementUse use(all);
      while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        if (sqlite3_column_int(all, 3) != 1) {
          // A key kept as a number or blob (a hand-edited file) compares
          // unlike text: such a file is read by queries alone.
          log::warning("preference store " + path + " has a key that is not text; reading it key by key");
          mirrorOff = true;
          return false;
        }
        Mirrored m;
        m.type = columnText(all, 1);
        m.storage = sqlite3_column_type(all, 2);  // before any conversion
        m.i = sqlite3_column_int64(all, 2);
        m.d = sqlite3_column_double(all, 2);
        m.text = columnText(all, 2);
        rows.emplace(columnText(all, 0), std::move(m));
      }
    }
    if (rc != SQLITE_DONE) return false;
    mirror = std::move(rows);
    return true;
  }

  const Mirrored* mirrored(std::string_view key) const {
    auto it = mirror.find(key);
    return it == mirror.end() ? nullptr : &it->second;
  }
  std::string mirroredText(const Mirrored& m) const { return m.type == kTypeFloat ? floatText(float(m.d)) : m.text; }

  // Whether the file holds exactly this value, kept the way a setter keeps it.
  bool mirrorHolds(std::string_view key, const Held& v) {
    if (holding() || !mirrorFresh()) return false;
    const Mirrored* m = mirrored(key);
    if (!m || m->type != v.type) return false;
    if (v.type == kTypeInt) return m->storage == SQLITE_INTEGER && m->i == v.i;
    if (v.type == kTypeFloat) return m->storage == SQLITE_FLOAT && std::memcmp(&m->d, &v.f, sizeof v.f) == 0;
    return m->storage == SQLITE_TEXT && m->text == v.text;
  }

  // A write this connection made (committed, or inside its open transaction).
  void mirrorPut(std::string_view key, const Held& v) {
    if (!mirrorValid) return;
    Mirrored m;
    m.type = v.type;
    if (v.type == kTypeInt) {
      m.storage = SQLITE_INTEGER;
      m.i = v.i;
      m.text = std::to_string(v.i);
    } else if (v.type == kTypeFloat) {
      m.storage = SQLITE_FLOAT;
      m.d = v.f;
    } else {
      m.storage = SQLITE_TEXT;
      m.text = v.text;
    }
    auto it = mirror.find(key);
    if (it == mirror.end()) mirror.emplace(std::string(key), std::move(m));
    else it->second = std::move(m);
  }
};

PrefStore::PrefStore(const std::string& path, MergeRule rule) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  impl_->mergeRule = std::move(rule);
  impl_->open();
  impl_->readBack();
}

PrefStore::~PrefStore() {
  PrefStore* self = this;
  currentStore.compare_exchange_strong(self, nullptr);
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  impl_->keepUnsavedAside();
}

const std::string& PrefStore::path() const { return impl_->path; }
bool PrefStore::durable() const { return impl_->durable; }
bool PrefStore::readable() const {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->ready();
}

bool PrefStore::hasUnsaved() const {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->holding();
}

std::string PrefStore::unsavedReason() const {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->trouble;
}

bool PrefStore::retry() {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->saveHeld();
}

void PrefStore::setTroubleListener(TroubleListener listener) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  impl_->listener = std::move(listener);
  if (impl_->listener && impl_->holding()) impl_->listener(true, impl_->trouble);
}

void PrefStore::setCommitObserver(CommitObserver observer) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  impl_->commitObserver = std::move(observer);
}

bool PrefStore::hasKey(std::string_view key) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  if (impl_->answersFromHeld(key)) {
    const Held* h = impl_->heldFor(key);
    return h && !h->type.empty();
  }
  if (impl_->mirrorFresh()) return impl_->mirrored(key) != nullptr;
  bool found = false;
  impl_->lookup(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

std::optional<PrefStore::Entry> PrefStore::entry(std::string_view key) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  if (impl_->answersFromHeld(key)) {
    const Held* h = impl_->heldFor(key);
    if (!h || h->type.empty()) return std::nullopt;
    return Entry{std::string(key), h->type, impl_->heldText(*h)};
  }
  if (impl_->mirrorFresh()) {
    const Mirrored* m = impl_->mirrored(key);
    if (!m) return std::nullopt;
    return Entry{std::string(key), m->type, impl_->mirroredText(*m)};
  }
  std::optional<Entry> out;
  impl_->lookup(key, [&](sqlite3_stmt* s) {
    Entry e{std::string(key), columnText(s, 0), {}};
    e.value = e.type == kTypeFloat ? floatText(float(sqlite3_column_double(s, 1))) : columnText(s, 1);
    out = std::move(e);
  });
  return out;
}

std::int32_t PrefStore::getInt(std::string_view key, std::int32_t def) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  std::int32_t out = def;
  if (impl_->answersFromHeld(key)) {
    const Held* h = impl_->heldFor(key);
    return h && h->type == kTypeInt ? h->i : def;
  }
  if (impl_->mirrorFresh()) {
    const Mirrored* m = impl_->mirrored(key);
    return m && m->type == kTypeInt ? std::int32_t(m->i) : def;
  }
  impl_->lookup(key, [&](sqlite3_stmt* s) {
    if (columnIs(s, 0, kTypeInt)) out = std::int32_t(sqlite3_column_int64(s, 1));
  });
  return out;
}

float PrefStore::getFloat(std::string_view key, float def) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  float out = def;
  if (impl_->answersFromHeld(key)) {
    const Held* h = impl_->heldFor(key);
    return h && h->type == kTypeFloat ? float(h->f) : def;
  }
  if (impl_->mirrorFresh()) {
    const Mirrored* m = impl_->mirrored(key);
    return m && m->type == kTypeFloat ? float(m->d) : def;
  }
  impl_->lookup(key, [&](sqlite3_stmt* s) {
    if (columnIs(s, 0, kTypeFloat)) out = float(sqlite3_column_double(s, 1));
  });
  return out;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  std::string out(def);
  if (impl_->answersFromHeld(key)) {
    const Held* h = impl_->heldFor(key);
    return h && h->type == kTypeString ? h->text : out;
  }
  if (impl_->mirrorFresh()) {
    const Mirrored* m = impl_->mirrored(key);
    return m && m->type == kTypeString ? m->text : out;
  }
  impl_->lookup(key, [&](sqlite3_stmt* s) {
    if (columnIs(s, 0, kTypeString)) out = columnText(s, 1);
  });
  return out;
}

bool PrefStore::setInt(std::string_view key, std::int32_t value) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->setValue(key, kTypeInt, Held{kTypeInt, value, 0, {}},
                         [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

bool PrefStore::setFloat(std::string_view key, float value) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->setValue(key, kTypeFloat, Held{kTypeFloat, 0, double(value), {}},
                         [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, double(value)); });
}

bool PrefStore::setString(std::string_view key, std::string_view value) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->setValue(key, kTypeString, Held{kTypeString, 0, 0, std::string(value)},
                         [&](sqlite3_stmt* s) { bindText(s, 3, value); });
}

bool PrefStore::deleteKey(std::string_view key) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  if (!impl_->write(&Impl::del, [&](sqlite3_stmt* s) { bindText(s, 1, key); }, key, Held{})) return false;
  if (auto it = impl_->mirror.find(key); it != impl_->mirror.end()) impl_->mirror.erase(it);
  return true;
}

bool PrefStore::deleteAll() {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  if (impl_->holding()) {
    impl_->held.clear();
    impl_->heldBase.clear();
    impl_->heldDeleteAll = true;
    return false;
  }
  if (impl_->write(&Impl::delAll, [](sqlite3_stmt*) {}, {}, Held{})) {
    impl_->mirror.clear();
    return true;
  }
  // Held as "every key deleted", not as a deleted key named "".
  impl_->held.clear();
  impl_->heldBase.clear();
  impl_->heldDeleteAll = true;
  return false;
}

std::vector<PrefStore::Entry> PrefStore::list() {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  std::vector<Entry> out;
  int rc = SQLITE_DONE;
  if (impl_->mirrorFresh()) {
    for (const auto& [key, m] : impl_->mirror) out.push_back(Entry{key, m.type, impl_->mirroredText(m)});
  } else if (impl_->ready()) {
    StatementUse use(impl_->list);
    sqlite3_stmt* s = impl_->list;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      Entry e{columnText(s, 0), columnText(s, 1), {}};
      if (e.type == kTypeFloat) {
        e.value = floatText(float(sqlite3_column_double(s, 2)));
      } else {
        e.value = columnText(s, 2);
      }
      out.push_back(std::move(e));
    }
  }
  if (rc != SQLITE_DONE) {
    log::error("preference store: listing failed: " + std::string(sqlite3_errstr(rc)));
    impl_->recover(rc);
  }
  if (!impl_->holding() && !impl_->transactionFailed) return out;
  // What is held stands above the file, and a failed transaction's own
  // writes above that.
  std::map<std::string, Entry> merged;
  if (!impl_->heldDeleteAll)
    for (auto& e : out) merged[e.key] = std::move(e);
  auto apply = [&](const std::string& key, const Held& v) {
    if (v.type.empty()) merged.erase(key);
    else merged[key] = Entry{key, v.type, impl_->heldText(v)};
  };
  for (const auto& [key, v] : impl_->held) apply(key, v);
  if (impl_->transactionFailed)
    for (const auto& [key, v] : impl_->pendingValues) apply(key, v);
  out.clear();
  for (auto& [key, e] : merged) out.push_back(std::move(e));
  return out;
}

bool PrefStore::transaction(const std::function<bool()>& body) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  Impl& m = *impl_;
  if (m.transactionDepth > 0) {  // nested: joins the outer one
    ++m.transactionDepth;
    bool ok = false;
    try {
      ok = body();
    } catch (...) {
      --m.transactionDepth;
      m.transactionAbandoned = true;
      throw;
    }
    --m.transactionDepth;
    if (!ok) m.transactionAbandoned = true;
    return ok && !m.transactionFailed && !m.transactionAbandoned;
  }
  if (!m.holding() && (!m.ready() || m.exec("BEGIN IMMEDIATE") != SQLITE_OK)) {
    const std::string why = m.ready() ? sqlite3_errmsg(m.db) : "the file is not open";
    log::error("preference store: cannot begin a transaction (" + why + ")");
    m.startHolding(why);
  }
  if (m.holding()) {
    // The file takes nothing now: everything the body writes is held, and
    // saved later in one commit.
    ++m.transactionDepth;
    try {
      body();
    } catch (...) {
      --m.transactionDepth;
      throw;
    }
    --m.transactionDepth;
    return false;
  }
  m.transactionDepth = 1;
  bool ok = false;
  try {
    ok = body();
  } catch (...) {
    m.transactionDepth = 0;
    m.mirrorValid = false;
    m.pendingValues.clear();
    m.pendingJournal.clear();
    m.transactionFailed = false;
    m.transactionAbandoned = false;
    m.transactionTrouble.clear();
    m.exec("ROLLBACK");
    throw;
  }
  m.transactionDepth = 0;
  const bool abandoned = m.transactionAbandoned;
  m.transactionAbandoned = false;
  return m.finishTransaction(ok && !abandoned);
}

bool PrefStore::appendJournal(std::string_view journal, std::string_view entry) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  Impl& m = *impl_;
  std::pair<std::string, std::string> e{std::string(journal), std::string(entry)};
  if (m.holding()) {
    m.heldJournal.push_back(std::move(e));
    return false;
  }
  if (m.transactionDepth > 0) {
    m.pendingJournal.push_back(e);
    if (m.transactionFailed || !m.ready() || !m.insertJournal(e.first, e.second)) {
      if (!m.transactionFailed) m.transactionTrouble = m.ready() ? sqlite3_errmsg(m.db) : "the file is not open";
      m.transactionFailed = true;
      return false;
    }
    return true;
  }
  if (m.ready() && m.insertJournal(e.first, e.second)) return true;
  const std::string reason = m.ready() ? sqlite3_errmsg(m.db) : "the file is not open";
  m.heldJournal.push_back(std::move(e));
  m.startHolding(reason);
  return false;
}

std::vector<std::string> PrefStore::journal(std::string_view journal) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  return impl_->readJournal(journal, false);
}

std::optional<std::string> PrefStore::lastJournalEntry(std::string_view journal) {
  std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
  auto last = impl_->readJournal(journal, true);
  if (last.empty()) return std::nullopt;
  return last.back();
}

PrefStore* PrefStore::current() { return currentStore.load(); }
void PrefStore::setCurrent(PrefStore* store) { currentStore.store(store); }

}  // namespace engine
