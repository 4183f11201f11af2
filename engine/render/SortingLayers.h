#pragma once
// Named sorting layers, drawn in list order ("Default" first unless the game
// sets its own list). Within a layer, a higher order draws later (on top).
#include <string>
#include <string_view>
#include <vector>

namespace engine::SortingLayers {

void set(std::vector<std::string> namesInDrawOrder);
const std::vector<std::string>& names();
// Position of a layer in the draw order; an unknown name logs a warning once
// and answers the first layer.
int index(std::string_view name);
const std::string& name(int index);

}  // namespace engine::SortingLayers
