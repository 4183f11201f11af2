#include "game/startup/GameIdentity.h"

#include "engine/core/Paths.h"

namespace GameIdentity {

// The build names both folders (CMakeLists.txt).
std::vector<std::string> ContentDirs() { return {PUZZLE_CONTENT_BUILD_DIR, PUZZLE_CONTENT_SOURCE_DIR}; }

void Use() {
  engine::paths::setAppName(DataFolderName);
  engine::paths::setContentDirs(ContentDirs());
}

}  // namespace GameIdentity
