#pragma once
// Notices commits that other connections (another process such as
// `puzzle prefs set`, another handle in this one) made to a database this
// connection has open, so that what it read before can be answered again
// until then.
//
// In WAL mode every commit rewrites the header of the WAL index, which
// SQLite keeps mapped in shared memory: comparing it with a copy costs no
// lock and no system call. The connection's own commits rewrite it too, so
// when it moved, PRAGMA data_version (which changes only with commits of
// other connections) tells whose commit it was. Without WAL every look asks
// data_version.
#include <cstdint>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

class ChangeWatch {
 public:
  // The header as it stood at one moment.
  struct Mark {
    unsigned char bytes[96];
    bool valid = false;
  };

  ChangeWatch() = default;
  ~ChangeWatch() { stop(); }
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;

  // Watches db's main database; stop() before db is closed.
  void start(sqlite3* db);
  void stop();

  // True only when no connection at all, this one included, can have
  // committed since settle() was given a mark.
  bool untouched() const;
  // Take the mark before reading data_version: whatever commits after it
  // makes untouched() false again.
  Mark mark() const;
  void settle(const Mark& m);
  // The next untouched() answers false.
  void forget() { settled_.valid = false; }

  // PRAGMA data_version of the connection; nullopt when it cannot be read.
  std::optional<std::int64_t> dataVersion();

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* version_ = nullptr;
  const volatile unsigned char* header_ = nullptr;  // mapped by SQLite; null without WAL
  Mark settled_;
};

}  // namespace engine::store
