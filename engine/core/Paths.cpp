#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace engine::paths {
namespace fs = std::filesystem;

namespace {
std::mutex mutex;
std::string chosen;  // empty: the default folder

std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An XDG path must be absolute; a relative one is to be ignored.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "puzzle").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / "puzzle").string();
  return (fs::temp_directory_path() / "puzzle").string();
}
}  // namespace

std::string dataDir() {
  std::string dir;
  {
    std::lock_guard lock(mutex);
    dir = chosen.empty() ? defaultDataDir() : chosen;
  }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) log::error("data folder " + dir + " cannot be created: " + ec.message());
  }
  return dir;
}

void setDataDir(const std::string& dir) {
  std::lock_guard lock(mutex);
  chosen = dir;
}

std::vector<std::string> contentDirs() { return {PUZZLE_CONTENT_BUILD_DIR, PUZZLE_CONTENT_SOURCE_DIR}; }

}  // namespace engine::paths
