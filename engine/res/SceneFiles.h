#pragma once
// Scenes as data: <content>/scenes/<index>_<name>.json (0, 1, ...),
// each a node tree (one root object, or a list of root objects) in the
// template format. install() makes the engine's SceneManager build scene
// `index` from its file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::SceneFiles {

// The scenes/ folder of the first content folder that has one (empty when
// none has); setFolder("") goes back to it.
std::string defaultFolder();
void setFolder(std::string folder);
std::string folder();

// The file of scene index, or nothing.
std::optional<std::string> fileOf(int index);
// The index of the scene file named "<index>_<name>.json", or nothing.
std::optional<int> indexOf(std::string_view name);

// Instantiates the roots of scene index into the world; false (and a log
// line naming the file and the fault) when it cannot.
bool build(int index);
// SceneManager::setBuilder(build).
void install();

}  // namespace engine::SceneFiles
