/*
 * Sizes the reserved banner object from the run's display density and the screen width that
 * ADManager reports.
 */
#include "game/sdk/ad/BannerItem.h"

#include "engine/codec/FloatText.h"
#include "engine/core/Log.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameRun.h"
#include "game/sdk/ad/ADManager.h"

namespace {
// The display density this run asks (the app or a test may set one).
struct DensitySlot {
  std::function<float()> provider;
};
std::function<float()>& densityProvider() { return GameRun::current().get<DensitySlot>().provider; }
}  // namespace

float BannerItem::DisplayDensity() {
  if (auto& provider = densityProvider()) return provider();
  return float(Zt::ADManager::ScreenSize().first) / 360.f;
}

void BannerItem::SetDensityProvider(std::function<float()> provider) { densityProvider() = std::move(provider); }

void BannerItem::start() {
  if (isInited) return;
  isInited = true;
  float density = DisplayDensity();
  engine::log::info("获取设备像素高度 scale = " + engine::floatText(density));
  // A screen 1080 pixels wide gives a density of 1080 / 360 = 3 without a provider, so the default
  // 50 becomes 0.5 + 150 = 150.5 pixels.
  float height = 0.5f + density * float(dpValue);
  // Without a UiRect nothing is resized, and isInited is already set, so a later start does not
  // retry.
  if (auto* rect = engine::ui::UiRect::of(bannerItem.get())) {
    rect->setSize({float(Zt::ADManager::ScreenSize().first), height});
  }
  engine::log::info("获取设备像素高度 height = " + engine::floatText(height));
}
