#pragma once
// Images from bytes in memory (a download, a cache file read whole): PNG,
// JPEG, BMP and WebP of at most kMaxImageSide a side (engine/render/ImageSize.h).
#include <optional>
#include <string_view>

#include "engine/render/PixelImage.h"

namespace engine {

// Nothing (and a log line naming `what`) when the bytes are not an image.
std::optional<PixelImage> decodeImage(std::string_view bytes, std::string_view what = "image bytes");

}  // namespace engine
