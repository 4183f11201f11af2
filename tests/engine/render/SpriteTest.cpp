/*
 * Loads sprites and sheets from pictures and JSON descriptions written to a scratch folder. A
 * description overrides the defaults for rectangle, pivot, scale and border; a missing picture
 * gives no sprite, and an unreadable sheet gives an empty list.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/ScratchDir.h"

namespace engine {
namespace {

// The stream is a temporary, so the file is closed before the function returns and can be loaded
// at once.
void writeFile(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

TEST(SpriteTest, LoadsASpriteWithItsDescriptionAndASheetInOrder) {
  testsupport::ScratchDir dir;
  PixelImage img(40, 20, Color{0, 0, 1, 1});
  ASSERT_TRUE(img.savePng((dir.path() / "TXNum.png").string()));
  writeFile(dir.path() / "TXNum.sprite.json", R"({"pivot":[0,1],"ppu":50,"rect":[0,0,20,20],"border":[1,2,3,4]})");
  auto s = loadSprite((dir.path() / "TXNum.png").string(), (dir.path() / "TXNum.sprite.json").string());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rect, (PixelRect{0, 0, 20, 20}));
  EXPECT_EQ(s->pivot, (Vec2{0, 1}));
  EXPECT_EQ(s->pixelsPerUnit, 50);
  // The border's fourth number is the top.
  EXPECT_EQ(s->border.top, 4);
  // The rectangle selects 20 of the 40 pixels; the texture itself is not cropped.
  EXPECT_EQ(s->texture->width(), 40);

  writeFile(dir.path() / "TXNum.sheet.json",
            R"({"sprites":[{"name":"0","rect":[0,0,20,20]},{"name":"1","rect":[20,0,20,20],"pivot":[0.5,0]}]})");
  auto sheet = loadSpriteSheet((dir.path() / "TXNum.png").string(), (dir.path() / "TXNum.sheet.json").string());
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[1]->name, "1");
  EXPECT_EQ(sheet[1]->rect.x, 20);
  EXPECT_EQ(sheet[1]->pivot, (Vec2{0.5f, 0}));
  EXPECT_EQ(sheet[0]->texture, sheet[1]->texture);  // one texture for the sheet
}

TEST(SpriteTest, MissingOrMalformedFilesAnswerNothing) {
  testsupport::ScratchDir dir;
  EXPECT_FALSE(loadSprite((dir.path() / "none.png").string()));
  PixelImage(4, 4).savePng((dir.path() / "a.png").string());
  writeFile(dir.path() / "a.sheet.json", "{not json");
  EXPECT_TRUE(loadSpriteSheet((dir.path() / "a.png").string(), (dir.path() / "a.sheet.json").string()).empty());
  writeFile(dir.path() / "a.sprite.json", "[1,2]");  // not an object: defaults stay
  auto s = loadSprite((dir.path() / "a.png").string(), (dir.path() / "a.sprite.json").string());
  ASSERT_TRUE(s);
  // Without a usable rectangle the sprite covers the whole 4 pixel wide picture.
  EXPECT_EQ(s->rect.w, 4);
}

}  // namespace
}  // namespace engine
