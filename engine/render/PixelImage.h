#pragma once
// A CPU-side RGBA image (8 bits a channel, straight alpha, rows from the top).
// Textures keep one so they can be re-made for a new renderer; captures and
// screenshots read back into one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, Color fill = Color::clear());

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  // 4 bytes a pixel, R G B A.
  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  int pitch() const { return width_ * 4; }

  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  // The RGBA bytes of one pixel as 0xRRGGBBAA (tests, comparisons).
  std::uint32_t rgba(int x, int y) const;

  // PNG through SDL_image. Failures log a line and answer false / nothing.
  bool savePng(const std::string& file) const;
  static std::optional<PixelImage> loadFile(const std::string& file);

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
