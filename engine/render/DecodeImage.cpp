/*
 * Decodes an image held in memory into an RGBA PixelImage, behind checks that run from cheap to
 * costly. Byte count, declared format and declared size are tested before SDL_image sees the data.
 * The decoded surface is then measured again, converted to one pixel format and copied out. Each
 * failure logs `what` and returns nothing, and each SDL object is freed on the way out.
 */
#include "engine/render/DecodeImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ImageSize.h"

namespace engine {

namespace {

using Decoder = SDL_Surface* (*)(SDL_RWops*);
// Whatever is not PNG, JPG or BMP goes to the WebP decoder, so a format added to declaredImageSize
// needs its own line here.
Decoder decoderOf(std::string_view format) {
  if (format == "PNG") return IMG_LoadPNG_RW;
  if (format == "JPG") return IMG_LoadJPG_RW;
  if (format == "BMP") return IMG_LoadBMP_RW;
  return IMG_LoadWEBP_RW;
}

std::string sizeText(long w, long h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

std::optional<PixelImage> decodeImage(std::string_view bytes, std::string_view what) {
  if (bytes.empty()) {
    log::error("image: " + std::string(what) + " is empty");
    return std::nullopt;
  }
  // SDL takes the length as an int; a larger one would not survive the cast below.
  if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
    log::error("image: " + std::string(what) + " is too large to decode");
    return std::nullopt;
  }
  // The header's size is checked before decoding: the decoder would make
  // room for whatever the file declares.
  auto declared = declaredImageSize(bytes);
  if (!declared) {
    log::error("image: cannot decode " + std::string(what) + ": not a whole PNG, JPEG, BMP or WebP image");
    return std::nullopt;
  }
  if (!fitsDecodeLimits(declared->width, declared->height)) {
    log::error("image: " + std::string(what) + " declares " + sizeText(declared->width, declared->height) +
               " pixels; the game decodes 1 to " + std::to_string(kMaxImageSide) + " a side and at most " +
               std::to_string(kMaxImagePixels) + " in all");
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Only the decoder of the format checked reads the bytes: left to guess,
  // SDL_image tries others on them first (its SVG reader takes any bytes
  // that hold "<svg").
  SDL_Surface* loaded = rw ? decoderOf(declared->format)(rw) : nullptr;
  // The IMG_Load..._RW decoders leave the stream open, so it is closed here whether or not
  // decoding worked.
  if (rw) SDL_RWclose(rw);
  if (!loaded) {
    log::error("image: cannot decode " + std::string(what) + ": " + IMG_GetError());
    return std::nullopt;
  }
  // The first check trusted only the header; this one holds the limits for what the decoder really
  // produced.
  if (!fitsDecodeLimits(loaded->w, loaded->h)) {
    log::error("image: " + std::string(what) + " decodes to " + sizeText(loaded->w, loaded->h) + " pixels; refused");
    SDL_FreeSurface(loaded);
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
  // Copied row by row because the surface and the image each step by their own pitch, and SDL rows
  // may end in padding.
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(img.data() + size_t(y) * img.pitch(),
                static_cast<std::uint8_t*>(s->pixels) + size_t(y) * s->pitch, img.pitch());
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

}  // namespace engine
