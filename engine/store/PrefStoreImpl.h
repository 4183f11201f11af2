#pragma once
// The inside of the preference store, shared by the files that make it up:
// opening and checking the file (PrefStoreOpen.cpp), the values held while
// the file cannot take them (PrefStoreHeld.cpp), the mirror of its rows in
// memory (PrefStoreMirror.cpp), and the public calls with the transactions
// (PrefStore.cpp). Only those files include it.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codec/FloatText.h"
#include "engine/core/Log.h"
#include "engine/store/ChangeWatch.h"
#include "engine/store/HeldMerge.h"
#include "engine/store/HeldValue.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SetAside.h"
#include "engine/store/UnsavedFile.h"

namespace engine {
namespace store {

inline constexpr const char* kTypeInt = "int";
inline constexpr const char* kTypeFloat = "float";
inline constexpr const char* kTypeString = "string";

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

inline void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_STATIC);
}

inline bool columnIs(sqlite3_stmt* s, int col, const char* text) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p && std::strcmp(p, text) == 0;
}

inline std::string columnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string(p, size_t(sqlite3_column_bytes(s, col))) : std::string();
}

// Codes that mean the file itself is bad, not that the moment was bad.
inline bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || rc == SQLITE_IOERR_SHORT_READ;
}

}  // namespace store

using store::bindText;
using store::columnIs;
using store::columnText;
using store::isDamage;
using store::kTypeFloat;
using store::kTypeInt;
using store::kTypeString;
using store::StatementUse;

// A value written while the file could not take it.
using store::Held;
// The journal that records which files of values kept beside the store were
// read back into it (committed with their values, so never read twice).
inline constexpr const char* kReadBackJournal = "PrefStore.readBack";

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
  struct KeptControl {
    const char* sql;
    sqlite3_stmt* stmt = nullptr;
  };
  KeptControl controls[4] = {{"BEGIN"}, {"BEGIN IMMEDIATE"}, {"COMMIT"}, {"ROLLBACK"}};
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

  void close();

  std::optional<OpenFailure> fail(int rc, const std::string& what);

  // Runs one statement. The few that open and close each transaction are
  // prepared once and kept: parsing them again at every commit cost more
  // than the commit's own work.
  int exec(const char* sql);

  static int aboutToCommit(void* self);

  // Opens `file` and checks it is a sound store; nothing on success. With
  // readOnly the file is only read (writes are held); busyMs is how long a
  // call waits on another program's lock.
  std::optional<OpenFailure> tryOpen(const std::string& file, int busyMs = 2000, bool readOnlyOpen = false);

  std::optional<OpenFailure> prepareAll();

  std::optional<OpenFailure> checkIntegrity();

  // A "prefs" table of another shape means the file is not one of our stores.
  std::optional<OpenFailure> checkShape();

  std::string moveAside() { return store::setAsideDamaged(path); }

  void open();

  // The key's value in the file now (type empty: no such key); nothing when
  // the file cannot be read.
  std::optional<Held> readFile(std::string_view key);
  store::HeldBase fileBase(std::string_view key);
  const store::HeldBase& baseOf(const std::string& key) const;

  // ---- values an earlier store kept beside the file ----

  void readBack();

  // A value kept by an earlier run: merged at once with what the file (or
  // an earlier kept value) holds now when that can be read, else held as it
  // was kept, to be merged when it is saved.
  void holdReadBack(store::UnsavedValue& u);

  // ---- values held while the file cannot take them ----

  // What is held for the key. Inside a transaction whose write failed the
  // body's own writes come first: the file keeps none of them, and the body
  // reads back what it wrote.
  const Held* heldFor(std::string_view key) const;
  // Whether the key's answer comes from what is held (nothing of the file counts).
  bool answersFromHeld(std::string_view key) const { return heldFor(key) || heldDeleteAll; }
  std::string heldText(const Held& v) const;
  bool holding() const { return !held.empty() || heldDeleteAll || !heldJournal.empty() || !trouble.empty(); }

  void startHolding(const std::string& reason);

  void hold(std::string_view key, Held value, const std::string& reason);

  // Whether a read-only file (or one another program holds) takes writes
  // now, tried on a connection of its own so that the file stays readable
  // meanwhile.
  bool writableNow(std::string& why);
  bool fileAndCompanionsWritable() const;

  // Writes every held value in one transaction; true when nothing is left.
  bool saveHeld();

  // Whether any held value meets a file that moved on since it was made.
  bool fileMovedOnAny();

  template <class Bind>
  bool stepOnce(sqlite3_stmt* s, Bind&& bind) {
    StatementUse use(s);
    bind(s);
    return sqlite3_step(s) == SQLITE_DONE;
  }

  // Values made without the file's, or the file moved on since they were
  // made: the file as it was is kept beside it before they go in.
  bool keepCopyBeforeMerge();

  // Called as the store closes: what is still held goes beside the file.
  void keepUnsavedAside();

  // A statement failed with rc while the store was in use: when the file
  // turned out damaged, set it aside and start afresh. Answers whether it did.
  bool recover(int rc);

  bool ready() const { return db != nullptr && get != nullptr; }

  // Journal statements are made when first used: a file opened only for
  // reading may have no journal table yet.
  sqlite3_stmt* journalStatement(sqlite3_stmt*& s, const char* sql);
  bool insertJournal(const std::string& name, const std::string& entry);
  std::vector<std::string> readJournal(std::string_view name, bool lastOnly);

  // The end of the outermost transaction.
  bool finishTransaction(bool ok);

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
  bool mirrorFresh();

  bool loadMirror();

  const Mirrored* mirrored(std::string_view key) const;
  std::string mirroredText(const Mirrored& m) const { return m.type == kTypeFloat ? floatText(float(m.d)) : m.text; }

  // Whether the file holds exactly this value, kept the way a setter keeps it.
  bool mirrorHolds(std::string_view key, const Held& v);

  // A write this connection made (committed, or inside its open transaction).
  void mirrorPut(std::string_view key, const Held& v);
};

}  // namespace engine
