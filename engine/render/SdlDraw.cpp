#include "engine/render/SdlDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ReferenceCanvas.h"
#include "engine/render/RendererState.h"

namespace engine::rendering {

namespace {
SDL_Color toSdl(Color c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

// A command's clip, inside the region of output pixels being drawn (if any).
void setClip(const std::optional<ClipRect>& clip, const Letterbox& box, const PixelRect* region, bool& empty) {
  auto& g = state();
  empty = false;
  if (!clip && !region) {
    SDL_RenderSetClipRect(g.renderer, nullptr);
    return;
  }
  SDL_Rect r;
  if (clip) {
    Vec2 a = box.toOutput({clip->x, clip->y});
    Vec2 b = box.toOutput({clip->x + clip->w, clip->y + clip->h});
    r = {int(std::floor(a.x)), int(std::floor(a.y)), int(std::ceil(b.x) - std::floor(a.x)),
         int(std::ceil(b.y) - std::floor(a.y))};
  } else {
    r = {region->x, region->y, region->w, region->h};
  }
  if (clip && region) {
    const SDL_Rect in{region->x, region->y, region->w, region->h};
    if (!SDL_IntersectRect(&r, &in, &r)) r.w = r.h = 0;
  }
  if (r.w <= 0 || r.h <= 0) {
    empty = true;
    return;
  }
  SDL_RenderSetClipRect(g.renderer, &r);
}

bool sameClip(const std::optional<ClipRect>& a, const std::optional<ClipRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

// An upright quad as a blit (or a filled rectangle).
void drawUpright(const DrawList::Command& c, const Letterbox& box) {
  auto& g = state();
  // Edges snap to whole output pixels, each edge rounded on its own, so quads
  // that share an edge (the parts of a sliced box) meet without a gap or an
  // overlap whatever the rounding of the transforms.
  Vec2 a = box.toOutput({c.box.x, c.box.y});
  Vec2 b = box.toOutput({c.box.x + c.box.w, c.box.y + c.box.h});
  int x0 = int(std::lround(a.x)), y0 = int(std::lround(a.y)), x1 = int(std::lround(b.x)), y1 = int(std::lround(b.y));
  if (x1 <= x0 || y1 <= y0) return;
  SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
  if (!c.texture) {
    // Opaque fills need no blending (on the software renderer a plain fill
    // is many times faster than a blended one).
    bool opaque = c.color.a8() == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(g.renderer, c.color.r8(), c.color.g8(), c.color.b8(), c.color.a8());
    SDL_RenderFillRect(g.renderer, &dst);
    if (opaque) SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  auto* tex = static_cast<SDL_Texture*>(c.texture->handleFor(g.renderer, g.generation));
  if (!tex) return;
  float tw = float(c.texture->width()), th = float(c.texture->height());
  float u0 = std::min(c.uvMin.x, c.uvMax.x), u1 = std::max(c.uvMin.x, c.uvMax.x);
  float v0 = std::min(c.uvMin.y, c.uvMax.y), v1 = std::max(c.uvMin.y, c.uvMax.y);
  SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(v0 * th)), int(std::lround((u1 - u0) * tw)),
               int(std::lround((v1 - v0) * th))};
  if (src.w <= 0 || src.h <= 0) return;
  int flip = (c.uvMin.x > c.uvMax.x ? SDL_FLIP_HORIZONTAL : 0) | (c.uvMin.y > c.uvMax.y ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(tex, c.color.r8(), c.color.g8(), c.color.b8());
  SDL_SetTextureAlphaMod(tex, c.color.a8());
  // An opaque picture drawn at full alpha is a plain copy: far cheaper than blending.
  SDL_SetTextureBlendMode(tex, c.texture->opaque() && c.color.a8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // The plain copy: the software renderer's Ex path goes through a rotation.
  if (flip == 0)
    SDL_RenderCopy(g.renderer, tex, &src, &dst);
  else
    SDL_RenderCopyEx(g.renderer, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

bool coversCanvas(const DrawList::Command& c) {
  if (!c.upright || c.clip || c.color.a8() != 255) return false;
  if (c.texture && !c.texture->opaque()) return false;
  const Vec2 canvas = ReferenceCanvas::size();
  return c.box.x <= 0 && c.box.y <= 0 && c.box.x + c.box.w >= canvas.x && c.box.y + c.box.h >= canvas.y;
}

// The window is drawn in tiles, whole frames as well as changed parts: a
// scaled picture clipped to a rectangle is sampled from where the clip
// starts, so a pixel looks the same in every frame only if it is always drawn
// in the same clip.
constexpr int kTile = 32;
}  // namespace

size_t firstVisible(const DrawList& list, const std::vector<std::uint32_t>& order) {
  for (size_t k = order.size(); k-- > 0;)
    if (coversCanvas(list.commands()[order[k]])) return k;
  return 0;
}

// Upright quads are blits; other commands that follow each other with the
// same texture and clip go to SDL as one geometry call.
void drawList(const DrawList& list, const std::vector<std::uint32_t>& order, size_t first, const Letterbox& box,
              const CommandFilter& keep, const PixelRect* region, const std::vector<PixelRect>* bounds) {
  auto& g = state();
  auto outside = [&](size_t k) { return region && bounds && !(*bounds)[k].intersects(*region); };
  const auto& verts = list.vertices();
  const auto& idx = list.indices();
  size_t i = first;
  while (i < order.size()) {
    const auto& first = list.commands()[order[i]];
    if ((keep && !keep(first)) || outside(i)) {
      ++i;
      continue;
    }
    bool clippedAway = false;
    setClip(first.clip, box, region, clippedAway);
    if (first.upright) {
      if (!clippedAway) drawUpright(first, box);
      ++i;
      continue;
    }
    g.scratch.clear();
    size_t j = i;
    for (; j < order.size(); ++j) {
      const auto& c = list.commands()[order[j]];
      if (j > i && (c.upright || c.texture != first.texture || !sameClip(c.clip, first.clip) || (keep && !keep(c))))
        break;
      if (outside(j)) continue;
      for (std::uint32_t k = 0; k < c.indexCount; ++k) {
        const Vertex& v = verts[idx[c.firstIndex + k]];
        Vec2 p = box.toOutput(v.position);
        g.scratch.push_back(SDL_Vertex{{p.x, p.y}, toSdl(v.color), {v.uv.x, v.uv.y}});
      }
    }
    i = j;
    if (clippedAway || g.scratch.empty()) continue;
    SDL_Texture* tex = first.texture
                           ? static_cast<SDL_Texture*>(first.texture->handleFor(g.renderer, g.generation))
                           : nullptr;
    if (first.texture && !tex) continue;
    if (tex) {
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    // The scratch vertices are already in index order, so draw them unindexed.
    SDL_RenderGeometry(g.renderer, tex, g.scratch.data(), int(g.scratch.size()), nullptr, 0);
  }
  SDL_RenderSetClipRect(g.renderer, nullptr);
}

void clearArea(const SDL_Rect* area, const Letterbox& box) {
  auto& g = state();
  bool bars = box.offset.x >= 0.5f || box.offset.y >= 0.5f;
  SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_NONE);
  Color first = bars ? Color::black() : g.clear;
  SDL_SetRenderDrawColor(g.renderer, first.r8(), first.g8(), first.b8(), 255);
  if (area) {
    SDL_RenderSetClipRect(g.renderer, area);
    SDL_RenderFillRect(g.renderer, area);
  } else {
    SDL_RenderClear(g.renderer);
  }
  if (bars) {
    // The canvas area gets the clear colour; the bars stay black.
    const Vec2 canvas = ReferenceCanvas::size();
    SDL_FRect drawn{box.offset.x, box.offset.y, canvas.x * box.scale, canvas.y * box.scale};
    SDL_SetRenderDrawColor(g.renderer, g.clear.r8(), g.clear.g8(), g.clear.b8(), 255);
    SDL_RenderFillRectF(g.renderer, &drawn);
  }
  SDL_RenderSetClipRect(g.renderer, nullptr);
  SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_BLEND);
}

void drawTiles(const std::vector<std::uint32_t>& order, size_t first, const Letterbox& box, int w, int h,
               const ScreenDamage::Result& damage) {
  auto& g = state();
  const int columns = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile;
  std::vector<char> due(size_t(columns) * rows, damage.kind == ScreenDamage::Kind::All);
  for (const auto& r : damage.rects)
    for (int ty = r.y / kTile; ty <= (r.y + r.h - 1) / kTile && ty < rows; ++ty)
      for (int tx = r.x / kTile; tx <= (r.x + r.w - 1) / kTile && tx < columns; ++tx) due[size_t(ty) * columns + tx] = 1;
  std::vector<SDL_Rect> shown;
  for (int ty = 0; ty < rows; ++ty)
    for (int tx = 0; tx < columns; ++tx) {
      if (!due[size_t(ty) * columns + tx]) continue;
      const PixelRect tile{tx * kTile, ty * kTile, std::min(kTile, w - tx * kTile), std::min(kTile, h - ty * kTile)};
      const SDL_Rect area{tile.x, tile.y, tile.w, tile.h};
      clearArea(&area, box);
      drawList(g.list, order, first, box, {}, &tile, &g.damage.bounds());
      // Tiles side by side in a row are shown as one rectangle.
      if (!shown.empty() && shown.back().y == area.y && shown.back().x + shown.back().w == area.x)
        shown.back().w += area.w;
      else
        shown.push_back(area);
    }
  SDL_RenderFlush(g.renderer);
  if (damage.kind == ScreenDamage::Kind::All) SDL_UpdateWindowSurface(g.window);
  else SDL_UpdateWindowSurfaceRects(g.window, shown.data(), int(shown.size()));
}

}  // namespace engine::rendering
