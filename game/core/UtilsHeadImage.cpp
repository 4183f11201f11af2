// The texture download and the head-image loader with its file cache.
#include <filesystem>

#include "engine/core/FileIO.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/net/Http.h"
#include "engine/net/HttpAwait.h"
#include "engine/render/DecodeImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "game/core/Debug_ger.h"
#include "game/core/Utils.h"
#include "game/core/UtilsWebLog.h"

namespace {

constexpr const char* kDefaultHead = "wxGroup/Default";

// Answers null when no files are found for the path.
engine::SpritePtr loadContentSprite(const std::string& path) {
  auto files = engine::Resources::spriteFiles(path);
  return files ? engine::loadSprite(files->image, files->meta) : nullptr;
}

// The image widget while its node lives.
engine::ui::Image* alive(const engine::NodeRef& node, engine::ui::Image* image) {
  return image && node ? image : nullptr;
}

}  // namespace

// The parameters are taken by value so that they live in the coroutine's frame; a reference could
// dangle once the routine suspends in the download.
engine::Routine Utils::coLoadWebTexture(std::string url, TextureCallback callback) {
  engine::HttpResponse r = co_await engine::await(engine::Http::get(url, {}, 30, engine::Http::kImageCap));
  if (!r.ok()) {
    LogDownloadFailure(url, r);
    co_return;
  }
  auto pixels = engine::decodeImage(r.body, url);
  if (!pixels) co_return;  // not an image: logged, no callback
  if (callback) callback(engine::Texture::make(std::move(*pixels)));
}

void Utils::LoadWebTexture(const std::string& url, TextureCallback callback) {
  engine::Routines::start(node(), coLoadWebTexture(url, std::move(callback)));
}

void Utils::StartDownLoadSprite(const std::string& headPath, engine::ui::Image* image) {
  engine::Routines::start(node(), DownLoadSprite(headPath, image));
}

engine::Routine Utils::DownLoadSprite(std::string headPath, engine::ui::Image* image) {
  // The node reference is taken before the first suspension, while the pointer is still valid. The
  // widget may be destroyed during any later wait, so each use of it goes through alive() again.
  const engine::NodeRef imageNode(image ? image->node() : nullptr);
  const std::optional<std::string> name = HeadCacheName(headPath);
  const std::string path = name ? engine::paths::dataDir() + "/" + *name + ".png" : std::string();
  std::error_code ec;
  // The error_code overload reports a file system error as false instead of throwing. Without a
  // usable cache name the image is loaded from the network and is not saved.
  const bool cached = name && std::filesystem::is_regular_file(path, ec);

  bool ok = false;
  std::string bytes;
  if (cached) {
    Debug_ger::Log("存在此文件：" + path);
    co_await engine::nextFrame();  // loads as a request would: never within the call
    if (auto read = engine::files::readRegular(path)) {
      bytes = std::move(*read);
      ok = true;
    }
    if (!ok) Debug_ger::Log("get datetime failed from url : file://" + path);
  } else {
    if (name) Debug_ger::Log("*不存在此文件*：" + path);
    Debug_ger::Log("网络加载此图片：" + headPath);
    engine::HttpResponse r =
        co_await engine::await(engine::Http::get(headPath, {}, 30, engine::Http::kImageCap));
    ok = r.ok();
    if (ok) bytes = std::move(r.body);
    else LogDownloadFailure(headPath, r);
  }

  std::optional<engine::PixelImage> pixels;
  if (ok) {
    pixels = engine::decodeImage(bytes, headPath);
    // From here on ok means that the bytes arrived and decoded, so undecodable data never reaches
    // the cache write below.
    ok = pixels.has_value();  // bytes that are no picture count as a failed download
  }
  if (!ok) {
    // With no widget to fill there is no use for the default head. A null image therefore only
    // warms the cache.
    if (!image) co_return;
    Debug_ger::LogError("获取头像失败，使用默认头像");
    if (auto* img = alive(imageNode, image)) img->sprite = loadContentSprite(kDefaultHead);
    co_await engine::wait(0.01);
    co_return;  // nothing is saved, so the next call tries the network again
  }

  Debug_ger::Log("获取头像成功");
  // The pixels are moved into the texture, but bytes stays untouched because the cache file is
  // written from it: the file holds the data as downloaded, not a re-encoded picture.
  auto texture = engine::Texture::make(std::move(*pixels));
  co_await engine::wait(0.01);
  auto sprite = engine::Sprite::fromTexture(texture, 100, {0.5f, 0.5f});
  if (image) {
    // If the widget went away during the wait, only the assignment is skipped; the routine goes on
    // and still saves the file.
    if (auto* img = alive(imageNode, image)) img->sprite = sprite;
    co_await engine::wait(0.01);
  }
  // The write comes after the picture is shown, so a failed write costs only the cache entry and
  // is logged. A picture that came from the cache is not written back.
  if (!cached && name) {
    Debug_ger::Log("*不存在此文件，创建*：" + path);
    std::string why;
    if (!engine::files::writeWhole(path, bytes, &why))
      Debug_ger::LogError("cannot write the head image cache " + path + ": " + why);
  }
}
