#pragma once
// Where the application keeps its files: the data folder (player store,
// caches, config) and the content folders it loads resources from. The
// application names both before anything is loaded.
#include <string>
#include <vector>

namespace engine::paths {

// The data folder's name under the user's data home (the application's own
// name; "app" until named).
void setAppName(const std::string& name);
std::string appName();

// The data folder, created when first asked for: the folder given with
// setDataDir, else $XDG_DATA_HOME/<app name>, else ~/.local/share/<app name>.
std::string dataDir();
void setDataDir(const std::string& dir);

// Content folders in lookup order (generated content first, then authored),
// as the application names them; empty until it does.
void setContentDirs(std::vector<std::string> dirs);
std::vector<std::string> contentDirs();

}  // namespace engine::paths
