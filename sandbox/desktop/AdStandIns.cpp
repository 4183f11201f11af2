#include "sandbox/desktop/AdStandIns.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "sandbox/desktop/DesktopSdk.h"

namespace sandbox {

namespace {
constexpr int kTopLayer = 1 << 20;  // above every sorting layer of the game

void box(engine::DrawList& out, float x, float y, float w, float h, engine::Color c) {
  const engine::Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  out.quad(nullptr, corners, {0, 0}, {1, 1}, c);
}

void draw(engine::DrawList& out, const DesktopSdk& sdk) {
  const float W = engine::Camera::kCanvasWidth, H = engine::Camera::kCanvasHeight;
  auto lb = engine::Renderer::letterbox();
  auto saved = out.key();
  auto savedClip = out.clip();
  out.setKey({kTopLayer, 0, 0});
  out.setClip(std::nullopt);
  for (const auto& ad : sdk.shownAds()) {
    switch (ad.kind) {
      case ShownAd::FullScreen:
        // The dark backdrop is the cover's image.
        box(out, W * 0.1f, H * 0.3f, W * 0.8f, H * 0.4f, engine::Color::rgba(0xf2a33aff));
        box(out, W * 0.1f, H * 0.7f - 24, W * 0.8f * 0.5f, 24, engine::Color::rgba(0xffffffcc));
        break;
      case ShownAd::Banner:
        box(out, 0, H - 100, W, 100, engine::Color::rgba(0x3a6ea5ee));
        break;
      case ShownAd::NativeBox: {
        // Native boxes are placed in output pixels.
        engine::Vec2 a = lb.toCanvas({float(ad.x), float(ad.y)});
        engine::Vec2 b = lb.toCanvas({float(ad.x + ad.width), float(ad.y + ad.height)});
        box(out, a.x, a.y, b.x - a.x, b.y - a.y, engine::Color::rgba(0x6aa84fee));
        break;
      }
    }
  }
  out.setKey(saved);
  out.setClip(savedClip);
}

// The touch-taking cover of a full-screen ad: a root canvas above the
// game's, stretched over the whole screen.
void syncCover(const DesktopSdk& sdk) {
  bool playing = false;
  for (const auto& ad : sdk.shownAds()) playing = playing || ad.kind == ShownAd::FullScreen;
  engine::Node* cover = engine::World::find(AdCoverName);
  if (!playing) {
    if (cover && cover->activeSelf()) cover->setActive(false);
    return;
  }
  if (!cover) {
    cover = engine::Node::create(AdCoverName);
    cover->dontDestroyOnLoad();
    auto* canvas = cover->addComponent<engine::ui::Canvas>();
    canvas->sortingOrder = 32000;
    canvas->planeZ = -50;  // nearest to the camera
    engine::Node* backdrop = engine::ui::makeUiNode("Backdrop", cover, {0, 0});
    engine::ui::UiRect::of(backdrop)->stretchToParent();
    auto* image = backdrop->addComponent<engine::ui::Image>();
    image->color = engine::Color(0.05f, 0.05f, 0.08f, 0.94f);
  }
  if (!cover->activeSelf()) cover->setActive(true);
}
}  // namespace

void installAdStandIns(std::weak_ptr<DesktopSdk> weak) {
  engine::Renderer::addCollector(
      [weak](engine::DrawList& out) {
        if (auto sdk = weak.lock()) draw(out, *sdk);
      },
      1000);
  // After the SDK's poll of this frame, before the game's updates.
  engine::Engine::addHook(
      engine::Phase::Messages,
      [weak] {
        if (auto sdk = weak.lock()) syncCover(*sdk);
      },
      100);
}

}  // namespace sandbox
