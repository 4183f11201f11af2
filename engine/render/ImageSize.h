#pragma once
// The pixel size an encoded image declares, read from its header before
// anything is decoded, so that a small file declaring a huge picture is
// refused instead of filling memory.
#include <optional>
#include <string_view>

namespace engine {

struct ImageSize {
  long width = 0, height = 0;
  // The format the header names ("PNG", "JPG", "BMP", "WEBP"): only that
  // decoder reads the bytes, so the size checked is the size decoded.
  const char* format = "";
};

// The largest picture decoded: content pictures and downloaded images are
// far smaller.
constexpr long kMaxImageSide = 8192;
constexpr long kMaxImagePixels = 4096L * 4096L;
// Whether a picture of that size is one the game decodes.
constexpr bool fitsDecodeLimits(long w, long h) {
  return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

// The declared size of PNG, JPEG, BMP and WebP bytes; nothing for other
// formats or a header cut short. GIF is not among them: the game's pictures
// never are, and its decoder made room for frames no header skim can bound
// (and freed memory it had not allocated) when fuzzed.
std::optional<ImageSize> declaredImageSize(std::string_view bytes);

}  // namespace engine
