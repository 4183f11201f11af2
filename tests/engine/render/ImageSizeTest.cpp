// The size a picture declares is read from its header before decoding.
#include "engine/render/ImageSize.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/DecodeImage.h"

using engine::declaredImageSize;

namespace {
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += char(c);
  return s;
}
}  // namespace

TEST(ImageSize, EachFormatsHeaderGivesTheSizeTheDecoderWouldMakeRoomFor) {
  struct Case {
    const char* name;
    std::string data;
    long w, h;
  };
  const Case cases[] = {
      {"png", "\x89PNG\r\n\x1a\n" + bytes({0, 0, 0, 13}) + "IHDR" + bytes({0, 0, 0x4e, 0x20, 0, 0, 0, 7}), 20000, 7},
      {"bmp rows from the top", "BM" + std::string(12, '\0') + bytes({40, 0, 0, 0, 5, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff}),
       5, 2},
      {"jpeg", bytes({0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 11, 8, 0, 9, 0, 12}), 12, 9},
  };
  for (const auto& c : cases) {
    auto size = declaredImageSize(c.data);
    ASSERT_TRUE(size) << c.name;
    EXPECT_EQ(size->width, c.w) << c.name;
    EXPECT_EQ(size->height, c.h) << c.name;
  }
  EXPECT_FALSE(declaredImageSize("<html>"));
  EXPECT_FALSE(declaredImageSize("\x89PNG\r\n\x1a\n"));  // cut short
  // GIF is not decoded at all (see ImageSize.h).
  const std::string gif = "GIF89a" + bytes({1, 0, 1, 0, 0, 0, 0, 0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 0, 0x3b});
  EXPECT_FALSE(declaredImageSize(gif));
  EXPECT_FALSE(engine::decodeImage(gif, "gif"));
  // A picture too large is refused before any of it is decoded.
  EXPECT_FALSE(engine::decodeImage(cases[0].data, "png"));
}
