#pragma once
// The preference store: typed values (int, float, string) under string keys,
// kept in one SQLite file. Every setter is committed to disk before it
// returns, so a value written just before the process dies is there at the
// next start. Reading a key with another type than the stored one answers
// the caller's default.
//
// A file that is damaged or is not a database is moved aside (renamed with a
// timestamp, never deleted) and a fresh store is started in its place.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefStore {
 public:
  struct Entry {
    std::string key;
    std::string type;   // "int", "float" or "string"
    std::string value;  // the value as text
  };

  explicit PrefStore(const std::string& path);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  const std::string& path() const;
  // False only when even a fresh file could not be opened; the store then
  // lives in memory for this run (values are not kept).
  bool durable() const;

  bool hasKey(std::string_view key);
  std::int32_t getInt(std::string_view key, std::int32_t def = 0);
  float getFloat(std::string_view key, float def = 0.0f);
  std::string getString(std::string_view key, std::string_view def = {});

  // Each answers whether the value was committed.
  bool setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);

  bool deleteKey(std::string_view key);
  bool deleteAll();
  // Every entry, ordered by key.
  std::vector<Entry> list();

  // The process-wide store the game reads through (not owned).
  static PrefStore* current();
  static void setCurrent(PrefStore* store);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
