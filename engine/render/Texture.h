#pragma once
// A texture: its pixels on the CPU side and, once drawn, a copy on the
// renderer made lazily (so textures can be made headless, before a renderer
// exists, and outlive a renderer that is re-opened).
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

  int width() const { return pixels_.width(); }
  int height() const { return pixels_.height(); }
  const PixelImage& pixels() const { return pixels_; }
  // New content; uploaded again before the next draw.
  void update(PixelImage pixels);
  // Every pixel fully opaque (known once the texture has been uploaded):
  // such a texture can be copied without blending.
  bool opaque() const { return opaque_; }
  // How many times the content was replaced (tests of caching).
  unsigned revision() const { return revision_; }

  // The renderer's handle (SDL_Texture*), made or refreshed on demand. Used by
  // the renderer only.
  void* handleFor(void* sdlRenderer, unsigned rendererGeneration);

 private:
  PixelImage pixels_;
  bool smooth_;
  unsigned revision_ = 0;
  bool opaque_ = false;
  void* handle_ = nullptr;
  unsigned handleGeneration_ = 0;
  unsigned handleRevision_ = ~0u;
  int handleW_ = 0, handleH_ = 0;
};

}  // namespace engine
