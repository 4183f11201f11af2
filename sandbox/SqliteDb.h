#pragma once
// A small SQLite handle for the sandbox's own state files: prepared
// statements with bound parameters only, each prepared once and kept.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sandbox {

struct SqliteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

class SqliteDb {
 public:
  explicit SqliteDb(const std::filesystem::path& file);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // Runs one statement with positional parameters (?1, ?2, ...); answers the
  // rows it produced.
  std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params = {});
  void exec(std::string_view sql, const std::vector<SqlValue>& params = {}) { query(sql, params); }
  // Several statements without parameters (schema).
  void script(const char* sql);

  // Runs fn inside a transaction; rolls back when it throws.
  template <class F>
  void transaction(F&& fn) {
    script("BEGIN IMMEDIATE");
    try {
      fn();
    } catch (...) {
      script("ROLLBACK");
      throw;
    }
    script("COMMIT");
  }

 private:
  sqlite3_stmt* statement(std::string_view sql);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;  // by their SQL text
};

// Row value accessors with defaults for NULL.
std::string textOf(const SqlValue& v);
std::int64_t intOf(const SqlValue& v);

}  // namespace sandbox
