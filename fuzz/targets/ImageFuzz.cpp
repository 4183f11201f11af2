// Downloaded and stage pictures: any bytes decode to a picture within the
// size cap, or to nothing with a log line.
#include "engine/render/DecodeImage.h"
#include "engine/render/ImageSize.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {

int imageBytes(const std::uint8_t* data, std::size_t size) {
  auto image = engine::decodeImage(textOf(data, size), "fuzz");
  if (image && (image->width() > engine::kMaxImageSide || image->height() > engine::kMaxImageSide ||
                long(image->width()) * image->height() > engine::kMaxImagePixels))
    fail("a picture past the size cap was decoded");
  return 0;
}

}  // namespace fuzz
