#pragma once
// Paints the picture of a stage into a PNG file (deterministic for a stage).
#include <string>

namespace content {

// Stage `stage`'s picture at the layout's image size, as PNG bytes.
std::string paintPicture(int stage);

// The theme name of a stage's picture (for the generator's summary).
const char* pictureTheme(int stage);

}  // namespace content
