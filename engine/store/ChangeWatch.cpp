#include "engine/store/ChangeWatch.h"

#include <sqlite3.h>

#include <atomic>

namespace engine::store {

namespace {

// SQLite's WAL index is made of 32 KiB regions; the first starts with the
// two copies of the 48-byte index header that every commit rewrites.
constexpr int kWalIndexRegion = 32768;
constexpr std::size_t kHeaderBytes = sizeof(ChangeWatch::Mark::bytes);

bool inWalMode(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    wal = mode && sqlite3_stricmp(mode, "wal") == 0;
  }
  sqlite3_finalize(s);
  return wal;
}

// The WAL index as SQLite maps it for this connection (the VFS call SQLite
// makes itself; with bExtend 0 it never grows or creates anything). The
// mapping lives until the connection closes its WAL.
const volatile unsigned char* walIndexHeader(sqlite3* db) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file) return nullptr;
  const sqlite3_io_methods* io = file->pMethods;
  if (!io || io->iVersion < 2 || !io->xShmMap) return nullptr;
  volatile void* region = nullptr;
  if (io->xShmMap(file, 0, kWalIndexRegion, 0, &region) != SQLITE_OK) return nullptr;
  return static_cast<const volatile unsigned char*>(region);
}

}  // namespace

void ChangeWatch::start(sqlite3* db) {
  stop();
  db_ = db;
  // A read first, so the connection has its WAL index open before it is looked up.
  if (dataVersion() && inWalMode(db)) header_ = walIndexHeader(db);
}

void ChangeWatch::stop() {
  sqlite3_finalize(version_);
  version_ = nullptr;
  header_ = nullptr;
  db_ = nullptr;
  settled_.valid = false;
}

ChangeWatch::Mark ChangeWatch::mark() const {
  Mark m;
  if (!header_) return m;
  // Another process may be rewriting it: a torn copy only ever differs,
  // which costs one more data_version read, never a missed commit.
  for (std::size_t i = 0; i < kHeaderBytes; ++i) m.bytes[i] = header_[i];
  std::atomic_thread_fence(std::memory_order_acquire);
  m.valid = true;
  return m;
}

bool ChangeWatch::untouched() const {
  if (!settled_.valid || !header_) return false;
  std::atomic_thread_fence(std::memory_order_acquire);
  for (std::size_t i = 0; i < kHeaderBytes; ++i)
    if (header_[i] != settled_.bytes[i]) return false;
  return true;
}

void ChangeWatch::settle(const Mark& m) { settled_ = m; }

std::optional<std::int64_t> ChangeWatch::dataVersion() {
  if (!db_) return std::nullopt;
  if (!version_ && sqlite3_prepare_v3(db_, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &version_, nullptr) != SQLITE_OK) {
    version_ = nullptr;
    return std::nullopt;
  }
  std::optional<std::int64_t> out;
  if (sqlite3_step(version_) == SQLITE_ROW) out = sqlite3_column_int64(version_, 0);
  sqlite3_reset(version_);
  return out;
}

}  // namespace engine::store
