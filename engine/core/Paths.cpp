#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace engine::paths {
namespace fs = std::filesystem;

namespace {
// Made on first use: the application may name itself while the program is
// still being set up (a test program does, in a global's initializer), and
// a namespace-scope string built after that would forget the name again.
struct State {
  std::mutex mutex;
  std::string chosen;  // empty: the default folder
  std::string name = "app";
  std::vector<std::string> content;
};
State& state() {
  static State s;
  return s;
}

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
    State& st = state();
    std::lock_guard lock(st.mutex);
    dir = st.chosen.empty() ? defaultDataDir(st.name) : st.chosen;
  }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) log::error("data folder " + dir + " cannot be created: " + ec.message());
  }
  return dir;
}

void setDataDir(const std::string& dir) {
  State& st = state();
  std::lock_guard lock(st.mutex);
  st.chosen = dir;
}

void setAppName(const std::string& appName) {
  State& st = state();
  std::lock_guard lock(st.mutex);
  // A name is one folder: nothing that climbs out of the data home.
  if (appName.empty() || appName == "." || appName == ".." || appName.find_first_of("/\\") != std::string::npos) {
    log::error("app name \"" + appName + "\" cannot name a data folder; keeping \"" + st.name + "\"");
    return;
  }
  st.name = appName;
}

std::string appName() {
  State& st = state();
  std::lock_guard lock(st.mutex);
  return st.name;
}

void setContentDirs(std::vector<std::string> dirs) {
  State& st = state();
  std::lock_guard lock(st.mutex);
  st.content = std::move(dirs);
}

std::vector<std::string> contentDirs() {
  State& st = state();
  std::lock_guard lock(st.mutex);
  return st.content;
}

}  // namespace engine::paths
