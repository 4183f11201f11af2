#pragma once
// A sprite: a rectangle of a texture with a pivot, a pixels-per-unit scale and
// an optional 9-slice border. A sheet is an ordered list of sprites of one
// texture.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;  // texture pixels, y from the top
  constexpr bool operator==(const PixelRect&) const = default;
};

// 9-slice border in texture pixels (left, bottom, right, top).
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  PixelRect rect;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rect, from its bottom-left corner
  float pixelsPerUnit = 100;
  SpriteBorder border;

  // The whole texture as one sprite.
  static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture, float ppu = 100,
                                             Vec2 pivot = {0.5f, 0.5f});
  float width() const { return rect.w; }
  float height() const { return rect.h; }
};

using SpritePtr = std::shared_ptr<Sprite>;

// "<P>.png" with an optional "<P>.sprite.json" of
// {"pivot":[x,y],"ppu":n,"rect":[x,y,w,h],"border":[l,b,r,t]}. Nothing on failure.
SpritePtr loadSprite(const std::string& pngFile, const std::string& metaFile = "");
// "<P>.png" with "<P>.sheet.json" {"sprites":[{"name","rect","pivot","ppu","border"}...]}.
std::vector<SpritePtr> loadSpriteSheet(const std::string& pngFile, const std::string& sheetFile);

}  // namespace engine
