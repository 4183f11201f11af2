#pragma once
// Where the game keeps its files: the data folder (player store, caches,
// config) and the content roots it loads resources from.
#include <string>
#include <vector>

namespace engine::paths {

// The data folder, created when first asked for: the folder given with
// setDataDir, else $XDG_DATA_HOME/puzzle, else ~/.local/share/puzzle.
std::string dataDir();
void setDataDir(const std::string& dir);

// Content roots in lookup order: the generated content of the build, then
// the authored content of the source tree.
std::vector<std::string> contentDirs();

}  // namespace engine::paths
