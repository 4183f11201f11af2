#pragma once
// Another program's hold on a store's file in SQLite's exclusive locking
// mode: nobody else reads or writes it until it lets go.
#include <sqlite3.h>

#include <string>

namespace testsupport {

class ExclusiveHolder {
 public:
  explicit ExclusiveHolder(const std::string& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS other(x); COMMIT",
                 nullptr, nullptr, nullptr);
  }
  void release() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }
  ~ExclusiveHolder() { release(); }
  ExclusiveHolder(const ExclusiveHolder&) = delete;
  ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace testsupport
