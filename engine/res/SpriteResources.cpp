// Sprites and sheets by resource path, kept once loaded (the digit sheets and
// icons are asked for by many widgets).
#include <map>

#include "engine/render/Sprite.h"
#include "engine/res/Resources.h"

namespace engine {

namespace {
struct SpriteCache {
  // The transparent std::less<> lets find() take a string_view without building a std::string for
  // the lookup.
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::map<std::string, std::vector<std::shared_ptr<Sprite>>, std::less<>> sheets;
};
SpriteCache& cache() {
  static SpriteCache c;
  return c;
}
}  // namespace

namespace detail {
// Drops only the cache's own references; sprites still held elsewhere live on, and the next load
// reads the files again.
void clearSpriteCache() {
  cache().sprites.clear();
  cache().sheets.clear();
}
}  // namespace detail

std::shared_ptr<Sprite> Resources::loadSprite(std::string_view path) {
  auto& sprites = cache().sprites;
  if (auto it = sprites.find(path); it != sprites.end()) return it->second;
  std::shared_ptr<Sprite> sprite;
  if (auto files = spriteFiles(path)) {
    sprite = engine::loadSprite(files->image, files->meta);
    // A sprite without its own name takes the last path segment: "ui/star" becomes "star".
    if (sprite && sprite->name.empty()) {
      auto slash = path.rfind('/');
      sprite->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
  }
  // A failed load is stored as well, as null, so the path is not tried again until
  // clearSpriteCache().
  sprites.emplace(std::string(path), sprite);
  return sprite;
}

std::vector<std::shared_ptr<Sprite>> Resources::loadSheet(std::string_view path) {
  auto& sheets = cache().sheets;
  if (auto it = sheets.find(path); it != sheets.end()) return it->second;
  std::vector<std::shared_ptr<Sprite>> sheet;
  if (auto files = sheetFiles(path)) sheet = engine::loadSpriteSheet(files->image, files->meta);
  // An empty sheet is remembered too. Callers get their own vector but share the sprites in it.
  sheets.emplace(std::string(path), sheet);
  return sheet;
}

}  // namespace engine
