// Preference store speed: one durable write against a raw SQLite upsert with
// the same durability settings (WAL, synchronous=FULL), measured side by side
// in the same run; and one read, beside the same read on a raw connection.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/store/PrefStore.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("puzzle-bench-store-" + std::to_string(getpid()));
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The same table and statement a hand-written store would use.
struct RawStore {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  explicit RawStore(const std::string& file) {
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                 "value NOT NULL) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
  }
  ~RawStore() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
  bool setInt(const char* key, int v) {
    sqlite3_bind_text(upsert, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 3, v);
    int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return rc == SQLITE_DONE;
  }
};

double secondsOf(auto&& fn) {
  auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Each iteration does one store write and one raw upsert, alternating, so
// both see the same disk at the same moment; the counters give the ratio.
void BM_StoreWriteVsRawUpsert(benchmark::State& state) {
  TempDir dir;
  engine::PrefStore store((dir.path / "store.db").string());
  RawStore raw((dir.path / "raw.db").string());
  double storeSeconds = 0, rawSeconds = 0;
  int i = 0;
  for (auto _ : state) {
    ++i;
    storeSeconds += secondsOf([&] { benchmark::DoNotOptimize(store.setInt("UserInfo.redTicket", i)); });
    rawSeconds += secondsOf([&] { benchmark::DoNotOptimize(raw.setInt("UserInfo.redTicket", i)); });
  }
  double n = double(state.iterations());
  state.counters["store_us"] = storeSeconds / n * 1e6;
  state.counters["raw_us"] = rawSeconds / n * 1e6;
  state.counters["store_over_raw"] = rawSeconds > 0 ? storeSeconds / rawSeconds : 0;
}
BENCHMARK(BM_StoreWriteVsRawUpsert)->Unit(benchmark::kMicrosecond);

void BM_StoreRead(benchmark::State& state) {
  TempDir dir;
  engine::PrefStore store((dir.path / "store.db").string());
  for (int k = 0; k < 60; ++k) store.setInt("key" + std::to_string(k), k);
  store.setInt("UserInfo.redTicket", 12399);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("UserInfo.redTicket", 0));
}
BENCHMARK(BM_StoreRead);

// The floor for a read: the same lookup on a raw connection.
void BM_RawRead(benchmark::State& state) {
  TempDir dir;
  RawStore raw((dir.path / "raw.db").string());
  for (int k = 0; k < 60; ++k) raw.setInt(("key" + std::to_string(k)).c_str(), k);
  raw.setInt("UserInfo.redTicket", 12399);
  sqlite3_stmt* get = nullptr;
  sqlite3_prepare_v2(raw.db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &get, nullptr);
  for (auto _ : state) {
    sqlite3_bind_text(get, 1, "UserInfo.redTicket", -1, SQLITE_STATIC);
    int v = sqlite3_step(get) == SQLITE_ROW ? sqlite3_column_int(get, 1) : 0;
    sqlite3_reset(get);
    benchmark::DoNotOptimize(v);
  }
  sqlite3_finalize(get);
}
BENCHMARK(BM_RawRead);

}  // namespace

BENCHMARK_MAIN();
