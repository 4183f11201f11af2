// A run that draws nothing decodes a picture only when its pixels are read:
// the size comes from the file's header, and the pixels, once read, are the
// ones a drawn run decodes at once.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/geom/ShapeMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/res/Resources.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

class DeferredTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A picture with a different colour in each corner, so rows and columns tell apart.
    PixelImage img(12, 7, Color{0.2f, 0.6f, 0.9f, 1});
    img.setPixel(0, 0, Color{1, 0, 0, 1});
    img.setPixel(11, 6, Color{0, 1, 0, 0.5f});
    ASSERT_TRUE(img.savePng(file()));
    // The roots are global, so the old ones are kept for TearDown. With the scratch folder as the
    // only root, the name "photo" finds the picture saved above.
    roots_ = Resources::roots();
    Resources::setRoots({dir.path().string()});
    // Drops textures loaded earlier, which could otherwise answer for "photo".
    geom::ShapeMesh::clearTextures();
  }
  void TearDown() override {
    // The drawing mode is global too; left on, it would make later tests load their pictures
    // deferred.
    Renderer::setDrawsNothing(false);
    geom::ShapeMesh::clearTextures();
    Resources::setRoots(roots_);
  }
  std::string file() const { return (dir.path() / "photo.png").string(); }
  // Compares sizes first, so that the pixel loop stays inside both pictures, then demands exact
  // equality of the packed colours.
  static bool samePixels(const PixelImage& a, const PixelImage& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.rgba(x, y) != b.rgba(x, y)) return false;
    return true;
  }

  testsupport::ScratchDir dir;
  std::vector<std::string> roots_;
};

TEST_F(DeferredTextureTest, APictureKeepsItsSizeAndDecodesWhenItsPixelsAreRead) {
  auto eager = Texture::load(file());
  ASSERT_TRUE(eager);
  EXPECT_TRUE(eager->decoded());

  Renderer::setDrawsNothing(true);
  auto lazy = Texture::load(file());
  ASSERT_TRUE(lazy);
  // Asking for the size must leave the picture undecoded; the call to pixels() below is what
  // triggers the decoding.
  EXPECT_FALSE(lazy->decoded());
  EXPECT_EQ(lazy->width(), 12);
  EXPECT_EQ(lazy->height(), 7);
  EXPECT_TRUE(samePixels(lazy->pixels(), eager->pixels()));
  EXPECT_TRUE(lazy->decoded());
}

TEST_F(DeferredTextureTest, AFileThatIsNoPictureIsRefusedAtOnceAsInADrawnRun) {
  const std::string bad = (dir.path() / "bad.png").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load.
  std::ofstream(bad) << "not a picture at all";
  for (bool nothing : {false, true}) {
    Renderer::setDrawsNothing(nothing);
    EXPECT_FALSE(Texture::load(bad)) << "draws nothing: " << nothing;
    EXPECT_FALSE(Texture::load((dir.path() / "none.png").string())) << "draws nothing: " << nothing;
  }
}

TEST_F(DeferredTextureTest, WashedCopiesOfADeferredPictureMatchTheDecodedOnes) {
  struct Case {
    bool grey;
    float fade;
  };
  // Grey alone, fade alone, then both together.
  for (Case c : {Case{true, 0}, Case{false, 0.6f}, Case{true, 0.35f}}) {
    geom::ShapeMesh::clearTextures();
    Renderer::setDrawsNothing(false);
    auto eager = geom::ShapeMesh::loadTexture("photo", c.grey, c.fade);
    ASSERT_TRUE(eager);
    // Without this, the second load could return the texture already decoded for the drawn run,
    // and the comparison would prove nothing.
    geom::ShapeMesh::clearTextures();
    Renderer::setDrawsNothing(true);
    auto lazy = geom::ShapeMesh::loadTexture("photo", c.grey, c.fade);
    ASSERT_TRUE(lazy);
    // Even a washed copy stays undecoded; the grey and the fade show up once its pixels are read.
    EXPECT_FALSE(lazy->decoded());
    EXPECT_EQ(lazy->width(), eager->width());
    EXPECT_TRUE(samePixels(lazy->pixels(), eager->pixels())) << "grey " << c.grey << " fade " << c.fade;
  }
}

}  // namespace
}  // namespace engine
