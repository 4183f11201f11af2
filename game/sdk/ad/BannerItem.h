#pragma once
// Reserves the banner's space in a screen: when first started, the reserved
// object takes the screen's width and the banner's height in pixels
// (dpValue density-independent pixels at the display's density).
#include <functional>

#include "engine/core/Node.h"

class BannerItem : public engine::Component {
 public:
  engine::NodeRef bannerItem;
  int dpValue = 50;
  bool isInited = false;

  void start() override;

  // Pixels per density-independent pixel. The desktop has no display
  // metrics of a phone: the screen width over Android's 360 dp baseline.
  static float DisplayDensity();
  static void SetDensityProvider(std::function<float()> provider);
};
