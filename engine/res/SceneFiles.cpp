/*
 * Finds scene files by index or name and turns one into live nodes. Each query scans the current
 * folder afresh through entries(), so files added or removed between calls are noticed. build()
 * goes from index to path, text, parsed Template and finally nodes, and install() hands that
 * function to SceneManager. The one piece of shared state is the chosen folder.
 */
#include "engine/res/SceneFiles.h"

#include <charconv>
#include <filesystem>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/res/Template.h"

namespace engine::SceneFiles {

namespace fs = std::filesystem;

namespace {
std::string& chosenFolder() {
  static std::string f;  // empty: the default folder
  return f;
}
// An empty choice is resolved again on each call, so the default follows the content folders as
// they are now.
std::string currentFolder() { return chosenFolder().empty() ? defaultFolder() : chosenFolder(); }

struct Entry {
  int index;
  std::string name;
  std::string file;
};

// Every "<index>_<name>.json" in the folder.
std::vector<Entry> entries() {
  std::vector<Entry> out;
  std::error_code ec;
  // A folder that cannot be opened sets ec, so the loop never starts and the list stays empty.
  for (auto it = fs::directory_iterator(currentFolder(), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::string stem = it->path().stem().string();
    auto underscore = stem.find('_');
    if (underscore == std::string::npos || underscore == 0) continue;
    int index = 0;
    auto [p, err] = std::from_chars(stem.data(), stem.data() + underscore, index);
    // The number must fill everything before the first underscore: "12_main_menu.json" gives index
    // 12 and name "main_menu", while "1a_x.json" is passed over.
    if (err != std::errc() || p != stem.data() + underscore) continue;
    out.push_back({index, stem.substr(underscore + 1), it->path().string()});
  }
  return out;
}
}  // namespace

std::string defaultFolder() {
  // The scenes/ folder of the first content folder that has one.
  for (const auto& dir : paths::contentDirs()) {
    std::error_code ec;
    if (fs::is_directory(fs::path(dir) / "scenes", ec)) return (fs::path(dir) / "scenes").string();
  }
  return {};
}
void setFolder(std::string folder) { chosenFolder() = std::move(folder); }
std::string folder() { return currentFolder(); }

std::optional<std::string> fileOf(int index) {
  for (auto& e : entries())
    if (e.index == index) return e.file;
  return std::nullopt;
}

std::optional<int> indexOf(std::string_view name) {
  for (auto& e : entries())
    if (e.name == name) return e.index;
  return std::nullopt;
}

bool build(int index) {
  auto file = fileOf(index);
  if (!file) {
    log::error("no scene file for scene " + std::to_string(index) + " in " + currentFolder());
    return false;
  }
  std::string error;
  auto text = files::readRegular(*file, files::kDefaultReadCap, &error);
  if (!text) {
    log::error("scene " + *file + " cannot be read: " + error);
    return false;
  }
  auto scene = Template::parse(*text, "scenes/" + fs::path(*file).filename().string(), &error);
  if (!scene) {
    log::error("scene " + error);
    return false;
  }
  // A null parent makes the file's roots world roots.
  scene->instantiateAll(nullptr);
  return true;
}

void install() { SceneManager::setBuilder([](int index) { return build(index); }); }

}  // namespace engine::SceneFiles
