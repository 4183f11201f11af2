/*
 * Holds pixels as one tightly packed RGBA byte array and moves them to and from files. The pixel
 * at (x, y) starts at byte (y * width + x) * 4, and the accessors test their range before
 * computing that. savePng encodes into memory through a small SDL stream and writes the file only
 * once the encoding has succeeded; loadFile reads the bytes and leaves decoding to decodeImage.
 */
#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/render/DecodeImage.h"

namespace engine {

// Negative sides become 0. bytes_ is sized from width_ and height_, so it must stay declared after
// them; size_t keeps the product from overflowing an int.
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

namespace {

// An SDL stream that appends what is written to a string, so the encoded
// file can be written with every write checked.
struct MemoryOut {
  std::string bytes;
  std::size_t at = 0;
};

size_t memWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* m = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
  const std::size_t n = size * count;
  // Grows only past the end: with 10 bytes held, 4 written at 4 keep the size at 10, while 4
  // written at 8 make it 12.
  if (m->at + n > m->bytes.size()) m->bytes.resize(m->at + n);
  std::memcpy(m->bytes.data() + m->at, data, n);
  m->at += n;
  return count;
}

// A seek may go past the end; the next write's resize fills the gap with zeros. One before the
// start fails and leaves the position alone.
Sint64 memSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* m = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(m->at) : Sint64(m->bytes.size());
  if (base + offset < 0) return -1;
  m->at = std::size_t(base + offset);
  return Sint64(m->at);
}

Sint64 memSize(SDL_RWops* rw) { return Sint64(static_cast<MemoryOut*>(rw->hidden.unknown.data1)->bytes.size()); }
size_t memRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int memClose(SDL_RWops* rw) {
  // Frees only the stream object; the MemoryOut lives on savePng's stack and is still read
  // afterwards.
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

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
  MemoryOut out;
  SDL_RWops* rw = SDL_AllocRW();
  int rc = -1;
  if (rw) {
    rw->size = memSize;
    rw->seek = memSeek;
    rw->read = memRead;
    rw->write = memWrite;
    rw->close = memClose;
    rw->hidden.unknown.data1 = &out;
    // The 1 has SDL_image close the stream through memClose, so rw must not be used after this.
    rc = IMG_SavePNG_RW(s, rw, 1);
  }
  SDL_FreeSurface(s);
  if (rc != 0) {
    log::error("image: cannot encode " + file + ": " + IMG_GetError());
    return false;
  }
  std::string why;
  if (!files::writeWhole(file, out.bytes, &why)) {
    log::error("image: cannot write " + file + ": " + why);
    return false;
  }
  return true;
}

std::optional<PixelImage> PixelImage::loadFile(const std::string& file) {
  std::string why;
  auto bytes = files::readRegular(file, files::kDefaultReadCap, &why);
  if (!bytes) {
    log::error("image: cannot read " + file + ": " + why);
    return std::nullopt;
  }
  return decodeImage(*bytes, file);
}

}  // namespace engine
