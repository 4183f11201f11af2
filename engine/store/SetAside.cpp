/*
 * Renames a damaged database to an unused, time-stamped name, and gives SQLite's companion files
 * back the write bits they lack. The preference store mends permissions before a writable open and
 * renames only after closing its connection. The functions share no state.
 */
#include "engine/store/SetAside.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine::store {

namespace fs = std::filesystem;

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

std::string setAsideDamaged(const std::string& path) {
  std::string base = path + ".damaged-" + utcStamp();
  std::string target = base;
  std::error_code ec;
  // A leftover "-wal" blocks a name too, since SQLite would take it for the renamed database's own
  // log.
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = base + "-" + std::to_string(n);
  // The database goes first: if that fails, its companions have not been touched.
  fs::rename(path, target, ec);
  if (ec) {
    log::error("cannot move damaged " + path + " aside: " + ec.message());
    return {};
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code sec;
    if (fs::exists(path + suffix, sec)) fs::rename(path + suffix, target + suffix, sec);
    if (sec) log::error("cannot move " + path + suffix + " aside: " + sec.message());
  }
  return target;
}

std::string matchCompanionWrites(const std::string& path) {
  struct stat db {};
  if (::stat(path.c_str(), &db) != 0) return {};
  // With the database at 0644 this is 0200, so a companion at 0444 becomes 0644.
  const mode_t writes = db.st_mode & 0222;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string companion = path + suffix;
    struct stat c {};
    if (::stat(companion.c_str(), &c) != 0 || (c.st_mode & writes) == writes) continue;
    const mode_t mode = (c.st_mode & 07777) | writes;
    if (::chmod(companion.c_str(), mode) == 0) {
      log::info("preference store: " + companion + " was left read-only; it is writable like " + path + " again");
    } else {
      return companion + " is read-only and its permissions cannot be changed (" + std::strerror(errno) + ")";
    }
  }
  return {};
}

}  // namespace engine::store
