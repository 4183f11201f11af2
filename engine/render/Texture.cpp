/*
 * Keeps a picture's pixels in memory and brings an SDL copy up to date when it is drawn. The
 * pixels come from a decoded image or from a producer that pixels() runs on first read. update
 * raises the revision; handleFor compares it, the renderer generation and the size with those of
 * its handle to decide whether to create a new SDL texture, upload again or return the handle as
 * it is. Content stamps come from one counter shared by all textures.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>
#include <vector>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/render/DecodeImage.h"
#include "engine/render/ImageSize.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextStamp{1};
}  // namespace

Texture::Texture(PixelImage pixels, bool smooth)
    : pixels_(std::move(pixels)), width_(pixels_.width()), height_(pixels_.height()), smooth_(smooth),
      stamp_(nextStamp++) {}

Texture::Texture(int width, int height, Producer produce, bool smooth)
    : produce_(std::move(produce)), width_(width), height_(height), smooth_(smooth), stamp_(nextStamp++) {}

std::shared_ptr<Texture> Texture::deferred(int width, int height, Producer produce, bool smooth) {
  // make_shared cannot reach the private constructor.
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(produce), smooth));
}

const PixelImage& Texture::pixels() const {
  if (produce_) {
    // Moved out and cleared before the call, so the producer runs once and what it captured is
    // released afterwards.
    Producer produce = std::move(produce_);
    produce_ = nullptr;
    PixelImage made = produce();
    if (made.width() == width_ && made.height() == height_) {
      pixels_ = std::move(made);
    } else {
      log::error("texture: the picture decoded is " + std::to_string(made.width()) + " x " +
                 std::to_string(made.height()) + ", not the " + std::to_string(width_) + " x " +
                 std::to_string(height_) + " its header declared; left empty");
      // A blank image of the declared size keeps width() and height() in step with the pixel
      // buffer, also when a failed decode produced an empty picture.
      pixels_ = PixelImage(width_, height_);
    }
  }
  return pixels_;
}

Texture::~Texture() {
  // A handle of an earlier renderer went with that renderer.
  if (handle_ && handleGeneration_ == Renderer::generation() && Renderer::isOpen())
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle_));
}

std::shared_ptr<Texture> Texture::load(const std::string& file) {
  std::string why;
  auto bytes = files::readRegular(file, files::kDefaultReadCap, &why);
  if (!bytes) {
    log::error("image: cannot read " + file + ": " + why);
    return nullptr;
  }
  // A run that draws nothing takes the header's size now and the pixels
  // when something reads them; a header that cannot be trusted is decoded
  // now, which reports what is wrong with it.
  if (Renderer::drawsNothing())
    if (auto size = declaredImageSize(*bytes); size && fitsDecodeLimits(size->width, size->height))
      return deferred(int(size->width), int(size->height), [file] {
        // Reads the file again at first use; the bytes read above are not kept.
        auto img = PixelImage::loadFile(file);
        return img ? std::move(*img) : PixelImage();
      });
  auto img = decodeImage(*bytes, file);
  return img ? make(std::move(*img)) : nullptr;
}

void Texture::update(PixelImage pixels) {
  // A producer still waiting would otherwise overwrite the new pixels at the next read.
  produce_ = nullptr;
  pixels_ = std::move(pixels);
  width_ = pixels_.width();
  height_ = pixels_.height();
  ++revision_;
  stamp_ = nextStamp++;
}

void* Texture::handleFor(void* sdlRenderer, unsigned gen) {
  if (pixels().empty()) return nullptr;
  auto* r = static_cast<SDL_Renderer*>(sdlRenderer);
  if (handle_ && handleGeneration_ != gen) handle_ = nullptr;  // freed with its renderer
  // An SDL texture has a fixed size, so an update from 64 x 64 to 128 x 64 needs a new one.
  if (handle_ && (handleW_ != width() || handleH_ != height())) {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle_));
    handle_ = nullptr;
  }
  if (!handle_) {
    // SDL looks at this hint when a texture is created, so it must be set before the call below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, smooth_ ? "linear" : "nearest");
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width(), height());
    if (!t) {
      log::error(std::string("texture: cannot create: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    handle_ = t;
    handleGeneration_ = gen;
    handleW_ = width();
    handleH_ = height();
    // Differs from the current revision, so a new handle is filled below even when the content has
    // not changed.
    handleRevision_ = ~0u;
  }
  if (handleRevision_ != revision_) {
    // Kept as ARGB8888 on the renderer: SDL's software blits are fastest in it.
    std::vector<std::uint8_t> argb(size_t(pixels_.pitch()) * height());
    SDL_ConvertPixels(width(), height(), SDL_PIXELFORMAT_RGBA32, pixels_.data(), pixels_.pitch(),
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), pixels_.pitch());
    SDL_UpdateTexture(static_cast<SDL_Texture*>(handle_), nullptr, argb.data(), pixels_.pitch());
    handleRevision_ = revision_;
    opaque_ = true;
    const std::uint8_t* p = pixels_.data();
    // Alpha is the fourth byte of each RGBA pixel, at 3, 7, 11 and so on; the scan stops at the
    // first value below 255.
    for (size_t i = 3, n = size_t(pixels_.pitch()) * height(); i < n && opaque_; i += 4) opaque_ = p[i] == 255;
  }
  return handle_;
}

}  // namespace engine
