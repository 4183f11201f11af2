#include "engine/render/DecodeImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::optional<PixelImage> decodeImage(std::string_view bytes, std::string_view what) {
  if (bytes.empty()) {
    log::error("image: " + std::string(what) + " is empty");
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    log::error("image: cannot decode " + std::string(what) + ": " + IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) {
    log::error("image: cannot convert " + std::string(what) + ": " + SDL_GetError());
    return std::nullopt;
  }
  PixelImage img(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(img.data() + size_t(y) * img.pitch(),
                static_cast<std::uint8_t*>(s->pixels) + size_t(y) * s->pitch, img.pitch());
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

}  // namespace engine
