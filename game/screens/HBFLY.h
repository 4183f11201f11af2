#pragma once
// Money flying to the balance: a burst of 10 to 14 small red packets springs
// out from this object (0.3 s) and flies to the balance display (0.8 s).
// The images are this object's children, made on demand and reused by every
// later burst, never destroyed.
#include <functional>

#include "engine/core/Node.h"
#include "engine/res/Template.h"

class HBFLY : public engine::Component {
 public:
  engine::TemplatePtr hbprefab;  // one flying red packet
  engine::Node* EndPos = nullptr;  // default target: the balance digits

  // The effect of the game screen (nullptr while none is loaded), held by the
  // run. The effect belongs to its screen, so unlike the managers it is not
  // kept across scene loads.
  static HBFLY* This();

  void awake() override;
  void onDestroy() override;

  // One burst towards End (EndPos when null); action runs once per image as
  // it arrives.
  void HbFly(engine::Node* End, std::function<void()> action);

  static constexpr int kFewest = 10, kMost = 14;
  static constexpr float kBurstSeconds = 0.3f, kFlySeconds = 0.8f, kSpread = 130.f;

 private:
  void fly(engine::Node* image, engine::Node* target, const std::function<void()>& action);
};
