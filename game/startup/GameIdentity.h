#pragma once
// What this game tells the engine about itself before anything loads: the
// name of its data folder, its window title and its content folders (the
// content the build generates, then the authored sources).
#include <string>
#include <vector>

namespace GameIdentity {

inline constexpr const char* DataFolderName = "puzzle";
inline constexpr const char* WindowTitle = "puzzle";
std::vector<std::string> ContentDirs();

// Hands the data folder name and the content folders to the engine.
void Use();

}  // namespace GameIdentity
