#include "engine/store/PrefStore.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/codec/FloatText.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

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

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

struct PrefStore::Impl {
  std::string path;
  bool durable = false;
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* list = nullptr;
  std::mutex mutex;

  struct OpenFailure {
    bool damaged;
    std::string reason;
  };

  ~Impl() { close(); }

  void close() {
    for (sqlite3_stmt** s : {&get, &set, &del, &delAll, &list}) {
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

  // Opens `file` and checks it is a sound store; nothing on success.
  std::optional<OpenFailure> tryOpen(const std::string& file) {
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // Read-only checks first, so a file that is set aside is left as it was.
    if (auto bad = checkIntegrity()) return bad;
    if (auto bad = checkShape()) return bad;
    // WAL with a full sync at each commit: a committed setter survives a
    // killed process and a lost power supply alike.
    if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc, "journal mode");
    if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "synchronous");
    rc = exec(
        "CREATE TABLE IF NOT EXISTS prefs("
        "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID");
    if (rc != SQLITE_OK) return fail(rc, "create table");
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

  // Renames the damaged file (and its journal files) to a free timestamped
  // name beside it. Answers the new name, or empty when it could not move.
  std::string moveAside() {
    std::string base = path + ".damaged-" + utcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
      target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
      log::error("preference store: cannot move damaged " + path + " aside: " + ec.message());
      return {};
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      std::error_code sec;
      if (fs::exists(path + suffix, sec)) fs::rename(path + suffix, target + suffix, sec);
      if (sec) log::error("preference store: cannot move " + path + suffix + " aside: " + sec.message());
    }
    return target;
  }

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
      return;
    }
    log::error("preference store " + path + " cannot be opened (" + failure->reason +
               "); keeping preferences in memory for this run");
    durable = false;
    if (auto mem = tryOpen(":memory:")) log::error("preference store: in-memory store failed: " + mem->reason);
  }

  // A statement failed with rc while the store was in use: when the file
  // turned out damaged, set it aside and start afresh. Answers whether it did.
  bool recover(int rc) {
    if (!isDamage(rc) || !durable) return false;
    log::error("preference store " + path + " failed while in use (" + sqlite3_errstr(rc) + ")");
    close();
    std::string moved = moveAside();
    if (!moved.empty()) log::error("preference store: moved damaged " + path + " to " + moved);
    open();
    return db != nullptr;
  }

  bool ready() const { return db != nullptr && get != nullptr; }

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

  // Runs one committed write; bind fills the statement's parameters.
  template <class Bind>
  bool write(sqlite3_stmt* Impl::*which, Bind&& bind) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!ready()) return false;
      sqlite3_stmt* s = this->*which;
      int rc;
      {
        StatementUse use(s);
        bind(s);
        rc = sqlite3_step(s);
      }
      if (rc == SQLITE_DONE) return true;
      log::error("preference store: writing failed: " + std::string(sqlite3_errstr(rc)));
      if (!recover(rc)) return false;
    }
    return false;
  }

  template <class BindValue>
  bool setValue(std::string_view key, const char* type, BindValue&& bindValue) {
    return write(&Impl::set, [&](sqlite3_stmt* s) {
      bindText(s, 1, key);
      sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC);
      bindValue(s);
    });
  }
};

PrefStore::PrefStore(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  impl_->open();
}

PrefStore::~PrefStore() {
  PrefStore* self = this;
  currentStore.compare_exchange_strong(self, nullptr);
}

const std::string& PrefStore::path() const { return impl_->path; }
bool PrefStore::durable() const { return impl_->durable; }

bool PrefStore::hasKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  bool found = false;
  impl_->lookup(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

std::int32_t PrefStore::getInt(std::string_view key, std::int32_t def) {
  std::lock_guard lock(impl_->mutex);
  std::int32_t out = def;
  impl_->lookup(key, [&](sqlite3_stmt* s) {
    if (columnIs(s, 0, kTypeInt)) out = std::int32_t(sqlite3_column_int64(s, 1));
  });
  return out;
}

float PrefStore::getFloat(std::string_view key, float def) {
  std::lock_guard lock(impl_->mutex);
  float out = def;
  impl_->lookup(key, [&](sqlite3_stmt* s) {
    if (columnIs(s, 0, kTypeFloat)) out = float(sqlite3_column_double(s, 1));
  });
  return out;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) {
  std::lock_guard lock(impl_->mutex);
  std::string out(def);
  impl_->lookup(key, [&](sqlite3_stmt* s) {
    if (columnIs(s, 0, kTypeString)) out = columnText(s, 1);
  });
  return out;
}

bool PrefStore::setInt(std::string_view key, std::int32_t value) {
  std::lock_guard lock(impl_->mutex);
  return impl_->setValue(key, kTypeInt, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

bool PrefStore::setFloat(std::string_view key, float value) {
  std::lock_guard lock(impl_->mutex);
  return impl_->setValue(key, kTypeFloat, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, double(value)); });
}

bool PrefStore::setString(std::string_view key, std::string_view value) {
  std::lock_guard lock(impl_->mutex);
  return impl_->setValue(key, kTypeString, [&](sqlite3_stmt* s) { bindText(s, 3, value); });
}

bool PrefStore::deleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  return impl_->write(&Impl::del, [&](sqlite3_stmt* s) { bindText(s, 1, key); });
}

bool PrefStore::deleteAll() {
  std::lock_guard lock(impl_->mutex);
  return impl_->write(&Impl::delAll, [](sqlite3_stmt*) {});
}

std::vector<PrefStore::Entry> PrefStore::list() {
  std::lock_guard lock(impl_->mutex);
  std::vector<Entry> out;
  if (!impl_->ready()) return out;
  int rc;
  {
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
  return out;
}

PrefStore* PrefStore::current() { return currentStore.load(); }
void PrefStore::setCurrent(PrefStore* store) { currentStore.store(store); }

}  // namespace engine
