/*
 * Shows the desktop SDK's ads over the game in two ways. A renderer collector paints banners and
 * native boxes straight into the draw list, while a per-frame hook keeps two UI trees, the
 * full-screen cover and the not-ready notice, in step with the SDK's state. The trees are built
 * when first needed and looked up by name each frame rather than held as pointers. Both callbacks
 * hold the SDK weakly and do nothing once it is gone.
 */
#include "sandbox/desktop/AdStandIns.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "sandbox/desktop/DesktopSdk.h"

namespace sandbox {

namespace {
constexpr int kTopLayer = 1 << 20;  // above every sorting layer of the game
constexpr float kBarWidth = 500;

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UiRect;

void box(engine::DrawList& out, float x, float y, float w, float h, Color c) {
  const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  out.quad(nullptr, corners, {0, 0}, {1, 1}, c);
}

// Banners and native boxes stay plain boxes where the game put them.
void drawBoxes(engine::DrawList& out, const DesktopSdk& sdk) {
  const float W = engine::ReferenceCanvas::width(), H = engine::ReferenceCanvas::height();
  auto lb = engine::Renderer::letterbox();
  // The key and the clip belong to the shared draw list, so both are put back at the end for
  // whatever draws next.
  auto saved = out.key();
  auto savedClip = out.clip();
  out.setKey({kTopLayer, 0, 0});
  // Without this, a clip left by earlier drawing could cut the boxes off.
  out.setClip(std::nullopt);
  for (const auto& ad : sdk.shownAds()) {
    if (ad.kind == ShownAd::Banner) {
      // A banner ignores the ad's own rectangle and takes the last 100 canvas units across the
      // full width.
      box(out, 0, H - 100, W, 100, Color::rgba(0x3a6ea5ee));
    } else if (ad.kind == ShownAd::NativeBox) {
      // Native boxes are placed in output pixels.
      Vec2 a = lb.toCanvas({float(ad.x), float(ad.y)});
      // Converting the far corner as well lets the difference of the two give the size in canvas
      // units.
      Vec2 b = lb.toCanvas({float(ad.x + ad.width), float(ad.y + ad.height)});
      box(out, a.x, a.y, b.x - a.x, b.y - a.y, Color::rgba(0x6aa84fee));
    }
  }
  out.setKey(saved);
  out.setClip(savedClip);
}

Node* uiNode(const char* name, Node* parent, Vec2 size, Vec2 at) {
  Node* n = engine::ui::makeUiNode(name, parent, size);
  UiRect::of(n)->setAnchoredPosition(at);
  return n;
}

// Takes no touches: on the cover they fall to the backdrop behind, on the notice they go on to the
// game.
Image* panel(const char* name, Node* parent, Vec2 size, Vec2 at, Color color, float radius) {
  auto* image = uiNode(name, parent, size, at)->addComponent<Image>();
  image->color = color;
  image->shape = Image::Shape::RoundedRect;
  image->cornerRadius = radius;
  image->raycastTarget = false;
  return image;
}

Text* label(const char* name, Node* parent, Vec2 size, Vec2 at, float fontSize, Color color) {
  auto* text = uiNode(name, parent, size, at)->addComponent<Text>();
  text->fontSize = fontSize;
  text->color = color;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return text;
}

// A root canvas above the game's, stretched over the whole screen.
Node* rootCanvas(const char* name, int sortingOrder) {
  Node* root = Node::create(name);
  // Keeps the tree across scene loads, so a load in the middle of an ad does not remove its cover.
  root->dontDestroyOnLoad();
  auto* canvas = root->addComponent<engine::ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->planeZ = -50;  // nearest to the camera
  return root;
}

// The full-screen stand-in: a dark backdrop that takes every touch, as the
// phone's ad screen does, and a card that says which ad plays, how long it
// still runs and what the SDK will answer when it ends.
Node* makeCover() {
  Node* cover = rootCanvas(AdCoverName, 32000);
  Node* backdrop = engine::ui::makeUiNode("Backdrop", cover, {0, 0});
  UiRect::of(backdrop)->stretchToParent();
  // The one image here whose raycastTarget is not switched off; it is what keeps touches from the
  // game.
  backdrop->addComponent<Image>()->color = Color(0.05f, 0.05f, 0.08f, 0.94f);

  panel("Shadow", backdrop, {604, 524}, {0, -10}, Color::rgba(0x00000066), 40);
  Node* card = panel("Card", backdrop, {600, 520}, {0, 0}, Color::rgba(0x262a36ff), 40)->node();
  panel("Badge", card, {92, 48}, {-218, 200}, Color::rgba(0xf2a33aff), 24);
  label("BadgeText", card, {92, 48}, {-218, 200}, 26, Color::white())->setText("广告");
  label("Kind", card, {400, 48}, {60, 200}, 28, Color::rgba(0xffd58aff))->alignment = TextAnchor::MiddleLeft;
  label("Position", card, {540, 84}, {0, 100}, 56, Color::white());
  label("Countdown", card, {540, 44}, {0, 18}, 30, Color::rgba(0xc8ccd8ff));
  panel("Bar", card, {kBarWidth, 20}, {0, -40}, Color::rgba(0x3c4252ff), 10);
  Node* fill = panel("Fill", card, {0, 20}, {-kBarWidth / 2, -40}, Color::rgba(0xf2a33aff), 10)->node();
  // The pivot sits on the fill's left edge, at the bar's left end (x = -250), so a growing width
  // extends to the right only. A centred pivot would spread it both ways.
  UiRect::of(fill)->setPivot({0, 0.5f});
  label("Outcome", card, {540, 84}, {0, -112}, 28, Color::white());
  label("Keys", card, {540, 36}, {0, -210}, 22, Color::rgba(0x8a90a0ff))
      ->setText("桌面 SDK 的广告替身 · F7 成功/失败 · F8 就绪/未就绪");
  return cover;
}

// A short note that the game asked for an ad the SDK had not loaded: it
// covers nothing the player could press and takes no touch.
Node* makeNotice() {
  // Sorts one below the cover's 32000.
  Node* root = rootCanvas(AdNoticeName, 31999);
  Node* pill = panel("Notice", root, {560, 64}, {0, 380}, Color::rgba(0x262a36e6), 32)->node();
  label("Text", pill, {530, 64}, {0, 0}, 26, Color::rgba(0xffd58aff));
  return root;
}

// Writes only when the text differs, so an unchanged label is left alone from frame to frame. A
// path that finds no node is skipped silently, so the names given in makeCover and makeNotice must
// match the paths used below.
void setText(Node* root, const char* path, const std::string& text) {
  if (Node* n = root->find(path))
    if (auto* t = n->getComponent<Text>(); t && t->text() != text) t->setText(text);
}

// Rewarded videos are the positions named "..._mfzs" in the game's SDK
// configuration; the others full-screen positions are interstitials.
bool isRewardedVideo(const std::string& position) {
  // The size check comes first because size() - 4 would wrap around for a shorter name and make
  // compare throw.
  return position.size() >= 4 && position.compare(position.size() - 4, 4, "mfzs") == 0;
}

// Works everything out afresh from the ad's start and end. An ad from 10 to 25 at time 19.5 has
// 5.5 of 15 seconds left: the countdown says 6 and the bar is 9.5 / 15 of 500, about 317 wide.
void showPlaying(Node* cover, const DesktopSdk& sdk, const ShownAd& ad) {
  // The floor keeps the division below defined for an ad of zero length.
  const double total = std::max(1e-6, ad.endsAt - ad.shownAt);
  const double left = std::max(0.0, ad.endsAt - sdk.now());
  const float done = float(std::clamp(1 - left / total, 0.0, 1.0));
  // Rounds up, so 0 appears only at the end. The small subtraction stops floating-point noise from
  // adding a second: 3.0000000001 shows 3, not 4.
  const int seconds = int(std::ceil(left - 1e-9));
  setText(cover, "Backdrop/Card/Kind", isRewardedVideo(ad.position) ? "激励视频 · rewarded video" : "插屏广告 · interstitial");
  setText(cover, "Backdrop/Card/Position", ad.position);
  setText(cover, "Backdrop/Card/Countdown",
          "还剩 " + std::to_string(seconds) + " 秒 · " + std::to_string(seconds) + " s left");
  if (Node* fill = cover->find("Backdrop/Card/Fill")) UiRect::of(fill)->setWidth(kBarWidth * done);
  // Read on each update, so a switch flipped while the ad plays changes the promised answer on the
  // card.
  const bool played = sdk.adSetting(ad.position).success;
  if (Node* n = cover->find("Backdrop/Card/Outcome")) {
    auto* t = n->getComponent<Text>();
    t->color = played ? Color::rgba(0x7cd992ff) : Color::rgba(0xff8a80ff);
    const std::string outcome = played ? "结束后回复：播放完成" + std::string(isRewardedVideo(ad.position) ? "，发放奖励" : "") +
                                             "\nanswer at the end: played"
                                       : std::string("结束后回复：播放失败\nanswer at the end: failed");
    if (t->text() != outcome) t->setText(outcome);
  }
}

void setShown(Node* n, bool shown) {
  // Accepts null, since a tree that was never built needs no hiding.
  if (n && n->activeSelf() != shown) n->setActive(shown);
}

void syncCover(const DesktopSdk& sdk) {
  // playing points into this vector, so it must stay alive until showPlaying has run.
  const std::vector<ShownAd> shown = sdk.shownAds();
  const ShownAd* playing = nullptr;
  for (const auto& ad : shown)
    if (ad.kind == ShownAd::FullScreen && !playing) playing = &ad;
  // Null until the first full-screen ad; setShown copes with that in the branch without one.
  Node* cover = engine::World::find(AdCoverName);
  if (playing) {
    if (!cover) cover = makeCover();
    setShown(cover, true);
    showPlaying(cover, sdk, *playing);
  } else {
    setShown(cover, false);
  }

  const auto notices = sdk.notReadyNotices();
  Node* notice = engine::World::find(AdNoticeName);
  // A playing ad hides the notice even while notes are still waiting. Returning on an empty list
  // also guards the back() below.
  if (notices.empty() || playing) {
    setShown(notice, false);
    return;
  }
  if (!notice) notice = makeNotice();
  setShown(notice, true);
  // The list runs oldest first, so the note names the latest refused position.
  setText(notice, "Notice/Text", "广告未就绪：" + notices.back().position + " · not ready");
}
}  // namespace

// Meant to be called once per SDK: another call would register both callbacks again and paint the
// translucent boxes twice.
void installAdStandIns(std::weak_ptr<DesktopSdk> weak) {
  engine::Renderer::addCollector(
      [weak](engine::DrawList& out) {
        if (auto sdk = weak.lock()) drawBoxes(out, *sdk);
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
