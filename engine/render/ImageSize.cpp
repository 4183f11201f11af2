/*
 * Reads the width and height an encoded picture declares from its leading bytes, without decoding
 * any pixels. declaredImageSize picks the format by signature, then hands PNG, JPEG and WebP to a
 * parser each and reads BMP in place. The byte helpers check no bounds, so a length test must come
 * before every read. Sizes are passed on as declared, zero included.
 */
#include "engine/render/ImageSize.h"

#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {

// The cast matters where char is signed: 0x89 would otherwise widen to 0xFFFFFF89 and spoil the
// shifts.
std::uint32_t u8(std::string_view b, std::size_t i) { return std::uint8_t(b[i]); }
std::uint32_t be16(std::string_view b, std::size_t i) { return (u8(b, i) << 8) | u8(b, i + 1); }
std::uint32_t be32(std::string_view b, std::size_t i) { return (be16(b, i) << 16) | be16(b, i + 2); }
std::uint32_t le16(std::string_view b, std::size_t i) { return u8(b, i) | (u8(b, i + 1) << 8); }
std::uint32_t le24(std::string_view b, std::size_t i) { return le16(b, i) | (u8(b, i + 2) << 16); }
std::uint32_t le32(std::string_view b, std::size_t i) { return le16(b, i) | (le16(b, i + 2) << 16); }

std::optional<ImageSize> png(std::string_view b) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  return ImageSize{long(be32(b, 16)), long(be32(b, 20)), "PNG"};
}

std::optional<ImageSize> jpeg(std::string_view b) {
  // Walk the marker segments up to the first start-of-frame.
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (u8(b, i) != 0xFF) return std::nullopt;
    std::uint32_t marker = u8(b, i + 1);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      i += 2;
      continue;
    }
    std::uint32_t length = be16(b, i + 2);
    // The length counts its own two bytes, so a smaller one is malformed.
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie in the range but carry no frame size.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > b.size()) return std::nullopt;
      return ImageSize{long(be16(b, i + 7)), long(be16(b, i + 5)), "JPG"};
    }
    // With i = 2 and a length of 16 the next marker is at 20.
    i += 2 + length;
  }
  return std::nullopt;
}

std::optional<ImageSize> webp(std::string_view b) {
  if (b.size() < 30) return std::nullopt;
  std::string_view chunk = b.substr(12, 4);
  if (chunk == "VP8 ") return ImageSize{long(le16(b, 26) & 0x3FFF), long(le16(b, 28) & 0x3FFF), "WEBP"};
  if (chunk == "VP8L") {
    std::uint32_t bits = le32(b, 21);
    // Both sides are stored less one in 14 bits each: 639 in the low bits means 640 wide.
    return ImageSize{long(bits & 0x3FFF) + 1, long((bits >> 14) & 0x3FFF) + 1, "WEBP"};
  }
  if (chunk == "VP8X") return ImageSize{long(le24(b, 24)) + 1, long(le24(b, 27)) + 1, "WEBP"};
  return std::nullopt;
}

}  // namespace

std::optional<ImageSize> declaredImageSize(std::string_view b) {
  if (b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n") return png(b);
  if (b.size() >= 3 && u8(b, 0) == 0xFF && u8(b, 1) == 0xD8 && u8(b, 2) == 0xFF) return jpeg(b);
  if (b.size() >= 26 && b.substr(0, 2) == "BM") {
    std::uint32_t header = le32(b, 14);
    // A 12-byte header has 16-bit sides; the others are read as 32-bit signed ones.
    if (header == 12) return ImageSize{long(le16(b, 18)), long(le16(b, 20)), "BMP"};
    // Height is negative for rows stored from the top.
    return ImageSize{long(std::int32_t(le32(b, 18))), std::labs(long(std::int32_t(le32(b, 22)))), "BMP"};
  }
  if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP") return webp(b);
  return std::nullopt;
}

}  // namespace engine
