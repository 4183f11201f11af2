/*
 * Wraps one SQLite connection whose statements are prepared on first use and kept until the handle
 * is destroyed. Opening checks the file for damage, moves a damaged one aside and starts a new
 * one, then sets the journal mode. After that, query fetches the cached statement, binds the
 * values, copies out all rows and resets the statement for its next use. SQLite failures while
 * opening, preparing or stepping surface as SqliteError.
 */
#include "sandbox/SqliteDb.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/SetAside.h"

namespace sandbox {

namespace {

// Whether the open file is a sound database (not damaged, not another kind of file).
bool sound(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
    // The low byte is the primary code: the extended code 267 (SQLITE_CORRUPT_VTAB) becomes 11,
    // SQLITE_CORRUPT.
    int rc = sqlite3_errcode(db) & 0xff;
    return rc != SQLITE_NOTADB && rc != SQLITE_CORRUPT;
  }
  int rc = sqlite3_step(st);
  // A healthy database answers with the row "ok"; other text describes damage. It is copied here
  // because finalizing frees it.
  bool ok = rc == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  int primary = rc & 0xff;
  sqlite3_finalize(st);
  // A busy or locked file is not damaged: it is left alone.
  return ok || (rc != SQLITE_ROW && primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT);
}

}  // namespace

SqliteDb::SqliteDb(const std::filesystem::path& file) {
  const std::string name = file.string();
  // The second round opens the fresh file once the first has been moved aside.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (sqlite3_open(name.c_str(), &db_) != SQLITE_OK) {
      // SQLite usually hands back a handle even when opening fails; it holds the message and still
      // has to be closed.
      std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw SqliteError("cannot open " + name + ": " + msg);
    }
    // Set before the check, so a lock held elsewhere is waited on for up to 2 seconds.
    sqlite3_busy_timeout(db_, 2000);
    if (name == ":memory:" || sound(db_)) break;
    // A damaged state file is set aside (never deleted) and a fresh one starts.
    sqlite3_close(db_);
    db_ = nullptr;
    std::string moved = engine::store::setAsideDamaged(name);
    if (moved.empty()) throw SqliteError(name + " is damaged and cannot be moved aside");
    engine::log::error(name + " is damaged; moved it to " + moved + " and starting afresh");
  }
  // In WAL mode, NORMAL syncs less often: a power cut may lose the latest commits but does not
  // corrupt the file.
  script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
}

SqliteDb::~SqliteDb() {
  // Statements go first, because sqlite3_close refuses to close a connection that still has some.
  for (auto& [sql, st] : statements_) sqlite3_finalize(st);
  sqlite3_close(db_);
}

sqlite3_stmt* SqliteDb::statement(std::string_view sql) {
  auto it = statements_.find(std::string(sql));
  if (it != statements_.end()) return it->second;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    throw SqliteError(sqlite3_errmsg(db_));
  }
  statements_.emplace(std::string(sql), st);
  return st;
}

void SqliteDb::script(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "error";
    // SQLite allocated this text, so it is copied and then released with SQLite's own free.
    sqlite3_free(err);
    throw SqliteError(msg);
  }
}

std::vector<SqlRow> SqliteDb::query(std::string_view sql, const std::vector<SqlValue>& params) {
  sqlite3_stmt* st = statement(sql);
  // Ready for the next call however this one ends.
  struct Reset {
    sqlite3_stmt* st;
    ~Reset() {
      // A statement left mid-run would reject new bindings and could go on holding its lock.
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
    }
  } reset{st};
  for (size_t i = 0; i < params.size(); ++i) {
    // SQLite counts parameters from 1, so params[0] fills ?1.
    int idx = int(i) + 1;
    const auto& p = params[i];
    if (std::holds_alternative<std::nullptr_t>(p)) sqlite3_bind_null(st, idx);
    else if (auto n = std::get_if<std::int64_t>(&p)) sqlite3_bind_int64(st, idx, *n);
    else if (auto d = std::get_if<double>(&p)) sqlite3_bind_double(st, idx, *d);
    else {
      const auto& s = std::get<std::string>(p);
      sqlite3_bind_text(st, idx, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
  }
  std::vector<SqlRow> rows;
  while (true) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) throw SqliteError(sqlite3_errmsg(db_));
    SqlRow row;
    int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL: row.emplace_back(nullptr); break;
        case SQLITE_INTEGER: row.emplace_back(std::int64_t(sqlite3_column_int64(st, c))); break;
        case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(st, c)); break;
        default: {
          // The text is fetched before its length, since fetching may convert the value and change
          // the byte count. Blobs take this path too.
          auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
          row.emplace_back(std::string(t ? t : "", size_t(sqlite3_column_bytes(st, c))));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Integers become decimal text; NULL and floating values both give an empty string.
std::string textOf(const SqlValue& v) {
  if (auto s = std::get_if<std::string>(&v)) return *s;
  if (auto n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  return "";
}

// A floating value is cut toward zero, 2.9 to 2; text gives 0 even when it holds digits.
std::int64_t intOf(const SqlValue& v) {
  if (auto n = std::get_if<std::int64_t>(&v)) return *n;
  if (auto d = std::get_if<double>(&v)) return std::int64_t(*d);
  return 0;
}

}  // namespace sandbox
