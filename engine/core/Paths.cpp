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
std::string name = "app";
std::vector<std::string> content;

std::string defaultDataDir(const std::string& app) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An XDG path must be absolute; a relative one is to be ignored.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / app).string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / app).string();
  return (fs::temp_directory_path() / app).string();
}
}  // namespace

std::string dataDir() {
  std::string dir;
  {
    std::lock_guard lock(mutex);
    dir = chosen.empty() ? defaultDataDir(name) : chosen;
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

void setAppName(const std::string& appName) {
  std::lock_guard lock(mutex);
  // A name is one folder: nothing that climbs out of the data home.
  if (appName.empty() || appName == "." || appName == ".." || appName.find_first_of("/\\") != std::string::npos) {
    log::error("app name \"" + appName + "\" cannot name a data folder; keeping \"" + name + "\"");
    return;
  }
  name = appName;
}

std::string appName() {
  std::lock_guard lock(mutex);
  return name;
}

void setContentDirs(std::vector<std::string> dirs) {
  std::lock_guard lock(mutex);
  content = std::move(dirs);
}

std::vector<std::string> contentDirs() {
  std::lock_guard lock(mutex);
  return content;
}

}  // namespace engine::paths
