#include "engine/render/Renderer.h"

#include "engine/render/Font.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenDamage.h"

namespace engine {

namespace {
struct CollectorEntry {
  int id;
  int order;
  Renderer::Collector fn;
};

struct State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  bool headless = false;
  int screenW = 0, screenH = 0;  // the phone screen a headless run stands for
  bool videoInit = false;
  bool closeRequested = false;
  unsigned generation = 0;
  Color clear{0.08f, 0.08f, 0.1f, 1};
  std::vector<CollectorEntry> collectors;
  int nextId = 1;
  DrawList list;  // reused between frames
  std::vector<SDL_Vertex> scratch;
  // The window's renderer draws into a picture that stays between frames
  // (SDL's software renderer on the window's surface): a frame draws only
  // what changed and shows only those rectangles.
  bool keepsPicture = false;
  ScreenDamage damage;
} g;

SDL_Color toSdl(Color c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

// A command's clip, inside the region of output pixels being drawn (if any).
void setClip(const std::optional<ClipRect>& clip, const Letterbox& box, const PixelRect* region, bool& empty) {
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
  return c.box.x <= 0 && c.box.y <= 0 && c.box.x + c.box.w >= Camera::kCanvasWidth && c.box.y + c.box.h >= Camera::kCanvasHeight;
}

// What an opaque picture over the whole canvas covers is never seen: the
// drawing starts at the last such picture (a full-screen panel).
size_t firstVisible(const DrawList& list, const std::vector<std::uint32_t>& order) {
  for (size_t k = order.size(); k-- > 0;)
    if (coversCanvas(list.commands()[order[k]])) return k;
  return 0;
}

// Draws the list in its sorted order. Upright quads are blits; other commands
// that follow each other with the same texture and clip go to SDL as one
// geometry call. Drawing starts at `first` in draw order (firstVisible).
// With a region, only the commands whose bounds (in draw order) meet it are
// drawn, clipped to it.
void drawList(const DrawList& list, const std::vector<std::uint32_t>& order, size_t first, const Letterbox& box,
              const std::function<bool(const DrawList::Command&)>& keep, const PixelRect* region = nullptr,
              const std::vector<PixelRect>* bounds = nullptr) {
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

bool openHeadless() {
  // ARGB8888: the format SDL's software blitters are fastest in.
  g.surface = SDL_CreateRGBSurfaceWithFormat(0, int(Camera::kCanvasWidth), int(Camera::kCanvasHeight), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
  if (!g.surface) {
    log::error(std::string("renderer: cannot make the off-screen surface: ") + SDL_GetError());
    return false;
  }
  g.renderer = SDL_CreateSoftwareRenderer(g.surface);
  if (!g.renderer) {
    log::error(std::string("renderer: no software renderer: ") + SDL_GetError());
    SDL_FreeSurface(g.surface);
    g.surface = nullptr;
    return false;
  }
  return true;
}
}  // namespace

Letterbox letterboxFor(int w, int h) {
  Letterbox b;
  if (w <= 0 || h <= 0) return b;
  b.scale = std::min(w / Camera::kCanvasWidth, h / Camera::kCanvasHeight);
  b.offset = {(w - Camera::kCanvasWidth * b.scale) * 0.5f, (h - Camera::kCanvasHeight * b.scale) * 0.5f};
  return b;
}

bool Renderer::open(const RendererOptions& o) {
  close();
  g.headless = o.headless;
  g.screenW = o.headless ? std::max(0, o.screenWidth) : 0;
  g.screenH = o.headless ? std::max(0, o.screenHeight) : 0;
  g.closeRequested = false;
  if (o.headless) {
    if (!openHeadless()) return false;
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log::error(std::string("renderer: no video: ") + SDL_GetError());
      return false;
    }
    g.videoInit = true;
    g.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                                o.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g.window) {
      log::error(std::string("renderer: cannot open a window: ") + SDL_GetError());
      close();
      return false;
    }
    // SDL's software renderer on the window's own surface: the picture stays
    // between frames, so a frame draws and shows only what changed, with no
    // GL at all (SDL_RENDER_DRIVER names another renderer to compare).
    // Asked nothing, SDL on Linux makes a GL context only to ask its vendor
    // whether to show the surface through GL; that starts Mesa's threads.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!g.renderer) g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!g.renderer) {
      log::error(std::string("renderer: cannot create a renderer: ") + SDL_GetError());
      close();
      return false;
    }
  }
  SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  g.keepsPicture = g.window && SDL_GetRendererInfo(g.renderer, &info) == 0 && info.name &&
                   std::string(info.name) == "software";
  g.damage.invalidate();
  ++g.generation;
  return true;
}

void Renderer::close() {
  Fonts::closeAll();
  if (g.renderer) SDL_DestroyRenderer(g.renderer);
  if (g.surface) SDL_FreeSurface(g.surface);
  if (g.window) SDL_DestroyWindow(g.window);
  if (g.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g.renderer = nullptr;
  g.surface = nullptr;
  g.window = nullptr;
  g.videoInit = false;
  ++g.generation;  // every texture handle of the old renderer is gone
}

bool Renderer::isOpen() { return g.renderer != nullptr; }
bool Renderer::headless() { return g.window == nullptr; }

namespace {
bool nothingDrawn = false;
}
void Renderer::setDrawsNothing(bool nothing) { nothingDrawn = nothing; }
bool Renderer::drawsNothing() { return nothingDrawn; }
unsigned Renderer::generation() { return g.generation; }

void Renderer::outputSize(int& w, int& h) {
  w = int(Camera::kCanvasWidth);
  h = int(Camera::kCanvasHeight);
  if (g.renderer && g.window) SDL_GetRendererOutputSize(g.renderer, &w, &h);
  else if (g.renderer && g.screenW > 0 && g.screenH > 0) w = g.screenW, h = g.screenH;
}

Letterbox Renderer::letterbox() {
  int w, h;
  outputSize(w, h);
  return letterboxFor(w, h);
}

void Renderer::setClearColor(Color c) { g.clear = c; }
Color Renderer::clearColor() { return g.clear; }

int Renderer::addCollector(Collector c, int order) {
  int id = g.nextId++;
  CollectorEntry e{id, order, std::move(c)};
  auto it = std::upper_bound(g.collectors.begin(), g.collectors.end(), e,
                             [](const CollectorEntry& a, const CollectorEntry& b) { return a.order < b.order; });
  g.collectors.insert(it, std::move(e));
  return id;
}

void Renderer::removeCollector(int id) {
  std::erase_if(g.collectors, [&](const CollectorEntry& e) { return e.id == id; });
}

void Renderer::collect(DrawList& out) {
  out.clear();
  auto copy = g.collectors;
  for (auto& c : copy) {
    out.setKey({});
    out.setClip(std::nullopt);
    out.setTag(kDrawUntagged);
    out.setSource(nullptr);
    c.fn(out);
  }
}

namespace {
// The canvas's clear colour over `area` of the output, black bars beside it.
void clearArea(const SDL_Rect* area, const Letterbox& box) {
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
    SDL_FRect canvas{box.offset.x, box.offset.y, Camera::kCanvasWidth * box.scale,
                     Camera::kCanvasHeight * box.scale};
    SDL_SetRenderDrawColor(g.renderer, g.clear.r8(), g.clear.g8(), g.clear.b8(), 255);
    SDL_RenderFillRectF(g.renderer, &canvas);
  }
  SDL_RenderSetClipRect(g.renderer, nullptr);
  SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_BLEND);
}
}  // namespace

namespace {
// The window is drawn in tiles, whole frames as well as changed parts: a
// scaled picture clipped to a rectangle is sampled from where the clip
// starts, so a pixel looks the same in every frame only if it is always drawn
// in the same clip.
constexpr int kTile = 32;

void drawTiles(const std::vector<std::uint32_t>& order, size_t first, const Letterbox& box, int w, int h,
               const ScreenDamage::Result& damage) {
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
}  // namespace

bool Renderer::drawFrame() {
  if (!g.renderer) return false;
  collect(g.list);
  const auto order = g.list.sortedOrder();
  int w, h;
  outputSize(w, h);
  // Headless, the off-screen surface is the canvas itself.
  const Letterbox box = g.window ? letterboxFor(w, h) : Letterbox{};
  const size_t first = firstVisible(g.list, order);
  if (g.window) {
    // What the window shows already is not drawn again.
    auto damage = g.damage.next(g.list, order, first, box, w, h, g.clear);
    if (damage.kind == ScreenDamage::Kind::None) return false;
    if (g.keepsPicture) {
      drawTiles(order, first, box, w, h, damage);
      return true;
    }
  }
  clearArea(nullptr, box);
  drawList(g.list, order, first, box, {});
  SDL_RenderPresent(g.renderer);
  return true;
}

PixelImage Renderer::capture(const std::function<bool(const DrawList::Command&)>& keep) {
  const int W = int(Camera::kCanvasWidth), H = int(Camera::kCanvasHeight);
  if (!g.renderer && !open({.headless = true})) return {};
  SDL_Texture* target = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
  if (!target) {
    log::error(std::string("renderer: no render target: ") + SDL_GetError());
    return {};
  }
  SDL_SetRenderTarget(g.renderer, target);
  SDL_SetRenderDrawColor(g.renderer, g.clear.r8(), g.clear.g8(), g.clear.b8(), keep ? 0 : 255);
  SDL_RenderClear(g.renderer);
  DrawList list;
  collect(list);
  const auto order = list.sortedOrder();
  drawList(list, order, keep ? 0 : firstVisible(list, order), Letterbox{}, keep);
  PixelImage img(W, H);
  if (SDL_RenderReadPixels(g.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.data(), img.pitch()) != 0) {
    log::error(std::string("renderer: cannot read back: ") + SDL_GetError());
    img = {};
  }
  SDL_SetRenderTarget(g.renderer, nullptr);
  SDL_DestroyTexture(target);
  return img;
}

PixelImage Renderer::windowPixels() {
  if (!g.window || !g.keepsPicture) return {};
  int w, h;
  outputSize(w, h);
  PixelImage img(w, h);
  if (SDL_RenderReadPixels(g.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.data(), img.pitch()) != 0) return {};
  return img;
}

bool Renderer::saveScreenshot(const std::string& file) {
  PixelImage img = capture();
  if (img.empty()) return false;
  if (!img.savePng(file)) return false;
  log::info("screenshot saved to " + file);
  return true;
}

void Renderer::pumpEvents() {
  if (!g.videoInit) return;
  SDL_Event e;
  auto toCanvas = [](int x, int y) {
    // Mouse coordinates are in window points; the output may be larger (high DPI).
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(g.window, &ww, &wh);
    SDL_GetRendererOutputSize(g.renderer, &ow, &oh);
    Vec2 out{x * float(ow) / std::max(ww, 1), y * float(oh) / std::max(wh, 1)};
    return letterboxFor(ow, oh).toCanvas(out);
  };
  // Every waiting event, read with SDL_PeepEvents rather than SDL_PollEvent:
  // a poll stops at the marker an earlier wait (waitForInput) may have left
  // in the queue, and the events behind it would wait for the next frame.
  SDL_PumpEvents();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    switch (e.type) {
      case SDL_QUIT:
        g.closeRequested = true;
        Engine::requestQuit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::injectPointer(Input::PointerEvent::Down, toCanvas(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::injectPointer(Input::PointerEvent::Up, toCanvas(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        Input::injectPointer(Input::PointerEvent::Move, toCanvas(e.motion.x, e.motion.y));
        break;
      case SDL_KEYDOWN:
        // Held Backspace repeats, as text fields expect; other keys count once.
        if (!e.key.repeat || e.key.keysym.sym == SDLK_BACKSPACE) Input::injectKey(SDL_GetKeyName(e.key.keysym.sym));
        break;
      case SDL_TEXTINPUT:
        Input::injectText(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        // The window's picture was lost or resized: the next frame draws it whole.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
          g.damage.invalidate();
        break;
      default:
        break;
    }
  }
}

void Renderer::waitForInput(double seconds) {
  if (!g.videoInit || seconds <= 0) return;
  SDL_WaitEventTimeout(nullptr, std::max(1, int(seconds * 1000)));
}

bool Renderer::closeRequested() { return g.closeRequested; }

}  // namespace engine
