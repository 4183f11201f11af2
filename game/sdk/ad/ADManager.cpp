/*
 * Carries an ad from opening to result. OpenAd checks readiness, mutes the sound, files the
 * callback under the position name and only then asks the platform; VideoCallBack later finds the
 * callback by that name, ends the mute and hands the result over. Native boxes take another path:
 * a UI element is measured against its canvas, scaled to whole screen pixels and passed on, at
 * once or after a poll for readiness. callFunDt and ysEnumDics, both keyed by position name, hold
 * the waiting callbacks and the polls.
 */
#include "game/sdk/ad/ADManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameRun.h"
#include "game/sdk/WireText.h"
#include "game/sdk/ad/ADAndroid.h"
#include "game/sdk/extend/Sound.h"

namespace Zt {

namespace {
// The screen size this run asks (the app or a test may set one).
struct ScreenSlot {
  std::function<std::pair<int, int>()> provider;
};
// The provider is kept with the current GameRun instead of in a static, so one run's setting does
// not carry over to the next.
std::function<std::pair<int, int>()>& screenProvider() { return GameRun::current().get<ScreenSlot>().provider; }

// Callers pad with zeros where a pattern has fewer than six conversions; printf ignores the
// surplus. The values arrive as double, so integers too need a floating conversion such as %.7g.
// Text beyond 255 characters is cut.
std::string fmt(const char* pattern, double a, double b, double c, double d, double e, double f) {
  char buf[256];
  std::snprintf(buf, sizeof buf, pattern, a, b, c, d, e, f);
  return buf;
}

// The check comes before the wait, so a position that is already ready runs the action without a
// pause. Name and action are taken by value because the routine can outlive the call that started
// it.
engine::Routine pollUntilReady(ADManager* manager, std::string positionName, std::function<void()> action) {
  while (!manager->IsAdReady(positionName)) co_await engine::wait(1.0);
  engine::log::info("ExecuteWhenAdReady callback");
  action();
}
}  // namespace

void ADManager::init() {
  // Instance() may have built an implementation before it calls init; the bridge version only
  // fills an empty slot.
  if (!mInterface) {
    mInterface = std::make_unique<ADAndroid>();
    mInterface->init();
  }
}

void ADManager::SetScreenSizeProvider(std::function<std::pair<int, int>()> provider) {
  screenProvider() = std::move(provider);
}

std::pair<int, int> ADManager::ScreenSize() {
  if (auto& provider = screenProvider()) return provider();
  if (engine::Renderer::isOpen()) {
    int w = 0, h = 0;
    engine::Renderer::outputSize(w, h);
    // An open renderer that reports a zero size falls through to the reference canvas; a zero here
    // would scale each native rectangle down to nothing.
    if (w > 0 && h > 0) return {w, h};
  }
  return {engine::ReferenceCanvas::width(), engine::ReferenceCanvas::height()};
}

// Both rectangles are expressed in rect's own units, so a scale between rect and its frame cancels
// out when the values are later divided by the window size. If either node has no UiRect, the
// result stays all zeros.
NativeAdRect ADManager::MeasureIn(engine::Node* rect, engine::Node* frame) {
  NativeAdRect out;
  auto* r = engine::ui::UiRect::of(rect);
  auto* f = engine::ui::UiRect::of(frame);
  if (!r || !f) return out;
  // Both rectangles in rect's own space.
  engine::ui::Rect b = r->localRect();
  engine::Vec3 corners[4];
  f->worldCorners(corners);
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (auto& c : corners) {
    engine::Vec3 p = rect->inverseTransformPoint(c);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  out.width = b.w;
  out.height = b.h;
  out.winWidth = maxX - minX;
  out.winHeight = maxY - minY;
  out.x = b.x - minX;
  // Local y grows upward but the result counts down from the top, so this is the gap between the
  // two top edges. With a frame from -667 to 667 and a rect at b.y -20 with height 40, y is 667 -
  // 20 = 647.
  out.y = maxY - (b.y + b.h);
  // The round trip through world space leaves float noise (1333.9999) that
  // would cost a pixel when the values are truncated to pixels.
  for (float* v : {&out.x, &out.y, &out.width, &out.height, &out.winWidth, &out.winHeight}) {
    *v = std::round(*v * 1000.f) / 1000.f;
  }
  return out;
}

NativeAdRect ADManager::ConvertNativeParam(engine::Node* rect) {
  engine::Node* root = nullptr;
  for (engine::Node* n = rect; n; n = n->parent()) {
    if (n->getComponent<engine::ui::Canvas>()) root = n;  // ends at the outermost canvas
  }
  NativeAdRect out = root ? MeasureIn(rect, root) : NativeAdRect{};
  engine::log::info(fmt("ConvertNativeParam: width:%.7g height:%.7g x:%.7g y:%.7g", out.width, out.height, out.x,
                        out.y, 0, 0) +
                    fmt(" winWidth:%.7g winHeight:%.7g", out.winWidth, out.winHeight, 0, 0, 0, 0));
  return out;
}

void ADManager::OpenNativeAd(engine::Node* rect, const std::string& adName) {
  OpenNativeAd(ConvertNativeParam(rect), adName);
}

void ADManager::OpenYsAd(engine::Node* rect, const std::string& adName) { OpenYsAd(ConvertNativeParam(rect), adName); }

void ADManager::OpenYsAdWhenReady(engine::Node* rect, const std::string& positionName) {
  // The poll may last longer than the element, so it holds a NodeRef and checks it before opening.
  // The element is measured when the ad is ready, not when the poll starts, so a move in between
  // is respected.
  engine::NodeRef target(rect);
  StartPoll(positionName, [this, target, positionName] {
    if (engine::Node* n = target.get()) OpenYsAd(n, positionName);
    // Erased even when the element is gone, or the position would count as polling and refuse the
    // next request.
    ysEnumDics.erase(positionName);
  });
}

void ADManager::OpenAd(const std::string& adName, ADCallback callBackFun) {
  engine::log::info("ADManger OpenAd : " + adName);
  if (IsAdReady(adName)) {
    if (callBackFun) {
      Extend::Sound::SoundMute(adName);
      // Mute and callback must be in place before the platform is asked: ADPc delivers its result
      // inside OpenAd, and VideoCallBack would find nobody waiting.
      AddCallBackFun(adName, std::move(callBackFun));
    }
    Iface().OpenAd(adName);
  } else if (callBackFun) {
    // The answer comes before this call returns, with a null param; nothing was muted or
    // registered.
    callBackFun(ADResult::NotReady, nullptr);
  }
}

void ADManager::AddCallBackFun(const std::string& positionName, ADCallback callBackFun) {
  if (!callBackFun) {
    engine::log::error("AddCallBackFun callBackFun is null !");
    throw std::invalid_argument("AddCallBackFun callBackFun is null !");
  }
  // One slot per position: opening a position again before its result arrives chains the callbacks
  // instead of replacing the first.
  auto it = callFunDt.find(positionName);
  if (it == callFunDt.end()) {
    callFunDt.emplace(positionName, std::move(callBackFun));
    return;
  }
  // Both run on the one result, the earlier registration first.
  it->second = [first = std::move(it->second), second = std::move(callBackFun)](ADResult r, const ADParam* p) {
    first(r, p);
    second(r, p);
  };
}

bool ADManager::IsAdReady(const std::string& adName) { return Iface().IsAdReady(adName); }

void ADManager::CloseAd(const std::string& adName) {
  engine::log::info("ADManger CloseAd : " + adName);
  // A running poll is stopped first, otherwise it could open the box after the close.
  if (auto it = ysEnumDics.find(adName); it != ysEnumDics.end()) {
    engine::Routines::stop(node(), it->second);
    ysEnumDics.erase(it);
  }
  Iface().CloseAd(adName);
  // A closed ad plays no more: its mute ends even if no result ever comes.
  Extend::Sound::SoundOpen(adName);
}

void ADManager::OpenAd(const std::string& adName, int pxWidth, int pxHeight, int pxX, int pxY) {
  Iface().OpenAd(adName, pxWidth, pxHeight, pxX, pxY);
}

void ADManager::OpenYsAd(const std::string& adName, int pxWidth, int pxHeight, int pxX, int pxY) {
  Iface().OpenYsAd(adName, pxWidth, pxHeight, pxX, pxY);
}

ADManager::PixelRect ADManager::ToScreenPixels(float width, float height, float x, float y, float winSizeW,
                                               float winSizeH, const char* linePrefix) {
  engine::log::info(fmt("winSizeW:%.7g winSizeH:%.7g", winSizeW, winSizeH, 0, 0, 0, 0));
  auto [sw, sh] = ScreenSize();
  // Each axis has its own scale, and both window sizes are divisors, so they must be above zero. A
  // 750 x 1334 window on a 1500 x 2668 screen gives a scale of 2 on both axes; a width of 100.7
  // becomes 201.4 and is cut to 201.
  float sx = float(sw) / winSizeW, sy = float(sh) / winSizeH;
  PixelRect r{int(sx * width), int(sy * height), int(sx * x), int(sy * y)};
  engine::log::info(linePrefix +
                    fmt(" w: %.7g  h:%.7g  x:%.7g  y:%.7g, %.7g,%.7g", r.width, r.height, r.x, r.y, sw, sh));
  return r;
}

void ADManager::OpenAd(const std::string& adName, float width, float height, float x, float y, float winSizeW,
                       float winSizeH) {
  PixelRect r = ToScreenPixels(width, height, x, y, winSizeW, winSizeH, "");
  OpenAd(adName, r.width, r.height, r.x, r.y);
}

void ADManager::OpenYsAd(const std::string& adName, float width, float height, float x, float y,
                         float winSizeW, float winSizeH) {
  PixelRect r = ToScreenPixels(width, height, x, y, winSizeW, winSizeH, "openYsAd:");
  OpenYsAd(adName, r.width, r.height, r.x, r.y);
}

void ADManager::OpenNativeAd(const NativeAdRect& r, const std::string& adName) {
  OpenAd(adName, r.width, r.height, r.x, r.y, r.winWidth, r.winHeight);
}

void ADManager::OpenYsAd(const NativeAdRect& r, const std::string& adName) {
  OpenYsAd(adName, r.width, r.height, r.x, r.y, r.winWidth, r.winHeight);
}

void ADManager::StartPoll(const std::string& positionName, std::function<void()> action) {
  // One poll per position: a second request is dropped along with its action, and the first goes
  // on with its own rectangle.
  if (ysEnumDics.count(positionName)) {
    engine::log::warning("Don't open same positionName repeated!");
    return;
  }
  // Registered before the routine's first check, which may open at once.
  ysEnumDics[positionName] = 0;
  auto id = engine::Routines::start(node(), pollUntilReady(this, positionName, std::move(action)));
  // If the action already ran inside start and erased the entry, it must not be put back, so the
  // id is stored only when the entry is still there and the routine is still running.
  if (auto it = ysEnumDics.find(positionName); it != ysEnumDics.end() && it->second == 0) {
    if (engine::Routines::running(id)) it->second = id;
  }
}

void ADManager::OpenYsAdWhenReady(const NativeAdRect& rect, const std::string& positionName) {
  StartPoll(positionName, [this, rect, positionName] {
    OpenYsAd(rect, positionName);
    ysEnumDics.erase(positionName);
  });
}

void ADManager::OpenYsAdWhenReady(const std::string& positionName, float width, float height, float x, float y,
                                  float winSizeW, float winSizeH) {
  // Nothing is erased after opening, so a further request for this position is turned away until
  // CloseAd removes the entry.
  StartPoll(positionName, [=, this] { OpenYsAd(positionName, width, height, x, y, winSizeW, winSizeH); });
}

bool ADManager::IsAdBeOpenInLevel(const std::string& adName, int level) {
  return Iface().IsAdBeOpenInLevel(adName, level);
}

std::string ADManager::GetAdPositionParam(const std::string& positionName, const std::string& param) {
  return Iface().GetAdPositionParam(positionName, param);
}

bool ADManager::IsAdTypeExist(const std::string& positionName) { return Iface().IsAdTypeExist(positionName); }

int ADManager::GetVideoLimitOpenNum() { return Iface().GetVideoLimitOpenNum(); }

void ADManager::VideoCallBack(const std::string& message) {
  ADParam param = ADParam::Parse(message);
  std::string position = param.GetPositionName();
  auto result = param.TryGetResult();
  auto it = callFunDt.find(position);
  if (it == callFunDt.end()) {
    if (!result) engine::log::error("VideoCallBack: result is not a boolean: " + Wire::RedactTokens(message));
    else engine::log::info("VideoCallBack: nobody waits for " + Wire::RedactTokens(position));
    return;
  }
  // The ad is over whatever its result says: its mute ends here.
  Extend::Sound::SoundOpen(position);
  if (!result) {
    engine::log::error("VideoCallBack: result is not a boolean: " + Wire::RedactTokens(message));
    return;  // the callback waits on for a readable result
  }
  // Taken out of the map before it runs, so a callback that opens the same position again
  // registers a fresh entry instead of chaining onto the finished one. The param it receives is a
  // local and is valid only during the call.
  ADCallback cb = std::move(it->second);
  callFunDt.erase(it);
  cb(*result, &param);
}

void ADManager::AdClicked(const std::string& positionName) {
  if (adClickFun) adClickFun(positionName);
}

// Returns false for a method name it does not handle.
bool ADManager::ReceiveMessage(const std::string& method, const std::string& message) {
  if (method == "VideoCallBack") VideoCallBack(message);
  else if (method == "AdClicked") AdClicked(message);
  else return false;
  return true;
}

}  // namespace Zt
