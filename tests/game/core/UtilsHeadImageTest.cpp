/*
 * Loads head pictures through Utils from an HTTP server on the local machine and checks the sprite
 * shown, the cache file left behind and the lines logged. The run() helper starts one download and
 * then alternates network polling with engine frames until neither has work left, so results are
 * read only after it returns. The server counts its requests in `hits`, which tells a cached
 * picture from a fetched one. Each test has its own data directory and so begins with an empty
 * cache.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/net/Http.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/core/Utils.h"
#include "support/LoopbackServer.h"
#include "support/ScratchDir.h"

using testsupport::LoopbackServer;

namespace {

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Saves a one-colour picture and reads it back, giving the exact bytes the server sends, so a
// cache file can be compared with them byte for byte.
std::string pngBytes(const testsupport::ScratchDir& dir, int w, int h) {
  engine::PixelImage img(w, h, engine::Color(1, 0.5f, 0, 1));
  const std::string file = dir.file("src.png");
  EXPECT_TRUE(img.savePng(file));
  return readFile(file);
}

}  // namespace

class UtilsHeadImageTest : public ::testing::Test {
 protected:
  testsupport::ScratchDir data;
  // Kept apart from `data`, because the source picture would otherwise lie among the cache files
  // and spoil the check that nothing was cached.
  testsupport::ScratchDir scratch;
  LoopbackServer srv;
  // Atomic because the server answers on its own threads while the test reads the count. `png`
  // needs no such care: it is set before the server starts and not changed afterwards.
  std::atomic<int> hits{0};
  std::string png;
  std::vector<std::string> lines;
  int hook = 0;
  engine::ui::Image* image = nullptr;

  void SetUp() override {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    engine::paths::setDataDir(data.path().string());
    png = pngBytes(scratch, 6, 4);
    srv.server.Get(R"(/heads/.*\.png)", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(png, "image/png");
    });
    srv.server.Get("/broken.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("<html>not a picture</html>", "text/html");
    });
    srv.server.Get("/huge.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      // A small file whose header declares a 20000 x 20000 picture (3 GB decoded).
      std::string bomb = png;
      // A PNG stores its width and height as 4-byte big-endian numbers at offsets 16 and 20, and
      // 0x4e20 is 20000. The length 4 is passed explicitly because the bytes begin with zeros,
      // which would end a C string at once.
      for (int at : {16, 20}) bomb.replace(std::size_t(at), 4, std::string("\x00\x00\x4e\x20", 4));
      res.set_content(bomb, "image/png");
    });
    srv.server.Get("/gone.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = 404;
    });
    srv.start();
    hook = engine::log::addHook([this](engine::log::Level, const std::string& m) { lines.push_back(m); });
    image = engine::Node::create("Head")->addComponent<engine::ui::Image>();
  }
  void TearDown() override {
    // The hook's lambda holds `this`, so it is removed before the fixture goes away.
    engine::log::removeHook(hook);
    engine::Http::shutdown();
    engine::Engine::reset();
  }
  void run(const std::string& url, engine::ui::Image* target) {
    // Makes logged() speak of this run alone.
    lines.clear();
    Utils::This()->StartDownLoadSprite(url, target);
    // Real time, not simulated: a download that never finishes ends the wait after 20 seconds and
    // leaves the failure to the test's own checks.
    auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Both counts matter, since a finished request may still have a routine that has to use its
    // result in a later frame.
    while ((engine::Http::pendingCount() > 0 || engine::Routines::count() > 0) &&
           std::chrono::steady_clock::now() < cap) {
      engine::Http::pollWait(0.01);
      engine::Engine::frame();
    }
  }
  bool logged(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  // Appends the extension to a name that already has one, so 234567.png is looked for as
  // 234567.png.png.
  std::string cacheFile(const std::string& name) const { return (data.path() / (name + ".png")).string(); }
};

TEST_F(UtilsHeadImageTest, DownloadShowsTheImageAndFillsTheCache) {
  const std::string url = srv.url("/heads/user-1234567.png");
  run(url, image);
  const std::string cache = cacheFile("234567.png");
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->width(), 6);
  EXPECT_EQ(image->sprite->height(), 4);
  EXPECT_FLOAT_EQ(image->sprite->pivot.x, 0.5f);
  // The cache keeps the downloaded bytes as they came, not a picture encoded again.
  EXPECT_EQ(readFile(cache), png);
  for (const std::string& l : {"*不存在此文件*：" + cache, "网络加载此图片：" + url, std::string("获取头像成功"),
                               "*不存在此文件，创建*：" + cache}) {
    EXPECT_TRUE(logged(l)) << l;
  }
  EXPECT_EQ(hits, 1);
}

TEST_F(UtilsHeadImageTest, ACachedImageIsSharedByPathsEndingAlike) {
  run(srv.url("/heads/user-1234567.png"), image);
  auto* other = engine::Node::create("Other")->addComponent<engine::ui::Image>();
  run(srv.url("/heads/b/1234567.png"), other);  // same last 10 characters
  EXPECT_EQ(hits, 1) << "the second image comes from the cache file";
  EXPECT_TRUE(logged("存在此文件：" + cacheFile("234567.png")));
  ASSERT_TRUE(other->sprite);
  EXPECT_EQ(other->sprite->width(), 6);
}

TEST_F(UtilsHeadImageTest, FailuresShowTheDefaultHeadAndLeaveTheCacheAlone) {
  // In turn: a 404 answer, a body that is no picture, a picture too large to accept, and a port
  // where no server is expected to answer.
  for (const std::string& url : {srv.url("/gone.png"), srv.url("/broken.png"), srv.url("/huge.png"),
                                std::string("http://127.0.0.1:1/nobody.png")}) {
    // Cleared each time, so a default head left from the previous address cannot pass for a new
    // one.
    image->sprite = nullptr;
    run(url, image);
    ASSERT_TRUE(image->sprite) << url;
    // The served picture is 6 wide, so 128 can only be the default.
    EXPECT_EQ(image->sprite->width(), 128) << "the default head, " << url;
    EXPECT_TRUE(logged("获取头像失败，使用默认头像")) << url;
    EXPECT_FALSE(logged("获取头像成功")) << url;
    if (url.ends_with("/huge.png")) {
      bool toldSize = false;
      // The refusal names the size declared in the header, which tells it from an ordinary
      // decoding failure.
      for (const auto& l : lines) toldSize = toldSize || l.find("declares 20000x20000 pixels") != std::string::npos;
      EXPECT_TRUE(toldSize);
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(data.path())) << "nothing was cached";
  // the next call tries the network again
  const int before = hits;
  run(srv.url("/gone.png"), image);
  EXPECT_EQ(hits, before + 1);
}

TEST_F(UtilsHeadImageTest, WithoutAnImageAFailureEndsQuietly) {
  run(srv.url("/gone.png"), nullptr);
  EXPECT_FALSE(logged("获取头像失败，使用默认头像"));
  run(srv.url("/heads/abc.png"), nullptr);  // success still fills the cache
  // Without slashes the path ends in headsabc.png, whose last ten characters are adsabc.png.
  EXPECT_TRUE(std::filesystem::exists(cacheFile("adsabc.png")));
}

TEST_F(UtilsHeadImageTest, TheImageMayGoAwayWhileItLoads) {
  Utils::This()->StartDownLoadSprite(srv.url("/heads/late.png"), image);
  // No frame has run since the download began, so the picture arrives after its target is gone. It
  // must still reach the cache without touching the destroyed component.
  engine::Node::destroy(image->node());
  run(srv.url("/heads/x.png"), nullptr);  // drives frames until both are done
  EXPECT_TRUE(std::filesystem::exists(cacheFile("dslate.png")));
}

TEST_F(UtilsHeadImageTest, TextureDownloadDecodesOrStaysSilent) {
  std::shared_ptr<engine::Texture> texture;
  int calls = 0;
  Utils::This()->LoadWebTexture(srv.url("/heads/t.png"), [&](std::shared_ptr<engine::Texture> t) {
    texture = std::move(t);
    ++calls;
  });
  // This callback must never run: a body that does not decode is not reported as a null texture,
  // so `calls` stays at 1.
  Utils::This()->LoadWebTexture(srv.url("/broken.png"), [&](std::shared_ptr<engine::Texture>) { ++calls; });
  // Serves only to drive frames; it waits for all pending requests, including the two above.
  run(srv.url("/heads/y.png"), nullptr);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 6);
  EXPECT_EQ(calls, 1);
}
