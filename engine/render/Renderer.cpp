#include "engine/render/Renderer.h"

#include "engine/render/Font.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/render/RendererState.h"
#include "engine/render/SdlDraw.h"

namespace engine {

namespace rendering {
RendererState& state() {
  static RendererState s;
  return s;
}
}  // namespace rendering

namespace {
using rendering::clearArea;
using rendering::drawList;
using rendering::drawTiles;
using rendering::firstVisible;
using rendering::state;

bool openHeadless() {
  auto& g = state();
  // ARGB8888: the format SDL's software blitters are fastest in.
  g.surface = SDL_CreateRGBSurfaceWithFormat(0, ReferenceCanvas::width(), ReferenceCanvas::height(), 32,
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

// A window of the asked size, made smaller with its shape kept where the
// display cannot show it whole (a phone's 1080 x 2400 on a desktop).
void fitWindowToDisplay(int& w, int& h) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const double k = std::min({1.0, double(usable.w) / std::max(w, 1), double(usable.h) / std::max(h, 1)});
  w = std::max(1, int(w * k));
  h = std::max(1, int(h * k));
}
}  // namespace

Letterbox letterboxFor(int w, int h) {
  Letterbox b;
  if (w <= 0 || h <= 0) return b;
  const Vec2 canvas = ReferenceCanvas::size();
  b.scale = std::min(w / canvas.x, h / canvas.y);
  b.offset = {(w - canvas.x * b.scale) * 0.5f, (h - canvas.y * b.scale) * 0.5f};
  return b;
}

bool Renderer::open(const RendererOptions& o) {
  close();
  auto& g = state();
  g.headless = o.headless;
  g.screenW = o.headless ? std::max(0, o.screenWidth) : 0;
  g.screenH = o.headless ? std::max(0, o.screenHeight) : 0;
  g.closeRequested = false;
  // The canvas takes the shape of the screen the run stands for, before
  // anything is laid out on it: the phone screen of a headless run, else the
  // window as it opens (a later resize letterboxes the same canvas).
  if (o.headless) ReferenceCanvas::fitScreen(g.screenW, g.screenH);
  else ReferenceCanvas::fitScreen(o.windowWidth, o.windowHeight);
  if (o.headless) {
    if (!openHeadless()) return false;
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log::error(std::string("renderer: no video: ") + SDL_GetError());
      return false;
    }
    g.videoInit = true;
    int windowW = o.windowWidth, windowH = o.windowHeight;
    if (o.fitToDisplay) fitWindowToDisplay(windowW, windowH);
    g.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
  auto& g = state();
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
  ReferenceCanvas::reset();
}

bool Renderer::isOpen() { return state().renderer != nullptr; }
bool Renderer::headless() { return state().window == nullptr; }

namespace {
bool nothingDrawn = false;
}
void Renderer::setDrawsNothing(bool nothing) { nothingDrawn = nothing; }
bool Renderer::drawsNothing() { return nothingDrawn; }
unsigned Renderer::generation() { return state().generation; }

void Renderer::outputSize(int& w, int& h) {
  auto& g = state();
  w = ReferenceCanvas::width();
  h = ReferenceCanvas::height();
  if (g.renderer && g.window) SDL_GetRendererOutputSize(g.renderer, &w, &h);
  else if (g.renderer && g.screenW > 0 && g.screenH > 0) w = g.screenW, h = g.screenH;
}

Letterbox Renderer::letterbox() {
  int w, h;
  outputSize(w, h);
  return letterboxFor(w, h);
}

void Renderer::setClearColor(Color c) { state().clear = c; }
Color Renderer::clearColor() { return state().clear; }

int Renderer::addCollector(Collector c, int order) {
  auto& g = state();
  int id = g.nextId++;
  rendering::CollectorEntry e{id, order, std::move(c)};
  auto it = std::upper_bound(g.collectors.begin(), g.collectors.end(), e,
                             [](const rendering::CollectorEntry& a, const rendering::CollectorEntry& b) { return a.order < b.order; });
  g.collectors.insert(it, std::move(e));
  return id;
}

void Renderer::removeCollector(int id) {
  std::erase_if(state().collectors, [&](const rendering::CollectorEntry& e) { return e.id == id; });
}

void Renderer::collect(DrawList& out) {
  out.clear();
  auto copy = state().collectors;
  for (auto& c : copy) {
    out.setKey({});
    out.setClip(std::nullopt);
    out.setTag(kDrawUntagged);
    out.setSource(nullptr);
    c.fn(out);
  }
}

bool Renderer::drawFrame() {
  auto& g = state();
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
  if (!state().renderer && !open({.headless = true})) return {};
  auto& g = state();
  const int W = ReferenceCanvas::width(), H = ReferenceCanvas::height();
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
  auto& g = state();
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
}  // namespace engine
