#pragma once
// A texture: its pixels on the CPU side and, once drawn, a copy on the
// renderer made lazily (so textures can be made headless, before a renderer
// exists, and outlive a renderer that is re-opened).
//
// In a run that draws nothing (Renderer::drawsNothing) a picture is decoded
// only when something first reads its pixels: its size comes from the file's
// header, so layout and sprites are the same as in a drawn run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

class Texture {
 public:
  explicit Texture(PixelImage pixels, bool smooth = true);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> make(PixelImage pixels, bool smooth = true) {
    return std::make_shared<Texture>(std::move(pixels), smooth);
  }
  // A PNG file; nothing (and a log line) when it cannot be read.
  static std::shared_ptr<Texture> load(const std::string& file);
  // A width x height texture whose pixels `produce` makes when they are
  // first read (an image of another size is refused with a log line).
  using Producer = std::function<PixelImage()>;
  static std::shared_ptr<Texture> deferred(int width, int height, Producer produce, bool smooth = true);

  int width() const { return width_; }
  int height() const { return height_; }
  const PixelImage& pixels() const;
  // Whether the pixels are there (a deferred texture not yet read has none).
  bool decoded() const { return !produce_; }
  // New content; uploaded again before the next draw.
  void update(PixelImage pixels);
  // Every pixel fully opaque (known once the texture has been uploaded):
  // such a texture can be copied without blending.
  bool opaque() const { return opaque_; }
  // How many times the content was replaced (tests of caching).
  unsigned revision() const { return revision_; }
  // Names this content among every texture of the run: a new texture and
  // each update take a fresh stamp, so a frame that draws the same stamps
  // draws the same pixels (a texture freed and another made at its address
  // never look the same).
  std::uint64_t stamp() const { return stamp_; }

  // The renderer's handle (SDL_Texture*), made or refreshed on demand. Used by
  // the renderer only.
  void* handleFor(void* sdlRenderer, unsigned rendererGeneration);

 private:
  Texture(int width, int height, Producer produce, bool smooth);

  mutable PixelImage pixels_;
  mutable Producer produce_;
  int width_ = 0, height_ = 0;
  bool smooth_;
  unsigned revision_ = 0;
  std::uint64_t stamp_;
  bool opaque_ = false;
  void* handle_ = nullptr;
  unsigned handleGeneration_ = 0;
  unsigned handleRevision_ = ~0u;
  int handleW_ = 0, handleH_ = 0;
};

}  // namespace engine
