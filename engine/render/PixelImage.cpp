#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

PixelImage::PixelImage(int width, int height, Color fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), bytes_(size_t(width_) * height_ * 4) {
  const std::uint8_t px[4] = {fill.r8(), fill.g8(), fill.b8(), fill.a8()};
  for (size_t i = 0; i < bytes_.size(); i += 4) std::memcpy(&bytes_[i], px, 4);
}

Color PixelImage::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const std::uint8_t* p = &bytes_[(size_t(y) * width_ + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void PixelImage::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &bytes_[(size_t(y) * width_ + x) * 4];
  p[0] = c.r8();
  p[1] = c.g8();
  p[2] = c.b8();
  p[3] = c.a8();
}

std::uint32_t PixelImage::rgba(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = &bytes_[(size_t(y) * width_ + x) * 4];
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool PixelImage::savePng(const std::string& file) const {
  if (empty()) {
    log::error("screenshot: nothing to save to " + file);
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes_.data()), width_, height_, 32,
                                                      pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log::error(std::string("image: cannot wrap pixels: ") + SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    log::error("image: cannot write " + file + ": " + IMG_GetError());
    return false;
  }
  return true;
}

std::optional<PixelImage> PixelImage::loadFile(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    log::error("image: cannot read " + file + ": " + IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) {
    log::error("image: cannot convert " + file + ": " + SDL_GetError());
    return std::nullopt;
  }
  PixelImage img(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(img.data() + size_t(y) * img.pitch(), static_cast<std::uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                img.pitch());
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

}  // namespace engine
