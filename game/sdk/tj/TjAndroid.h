/*
 * Declares the Android side of the analytics: it overrides all the operations TjBase declares, so
 * none falls back to an empty body. TjManager creates it when no implementation is set.
 */
#pragma once
#include "game/sdk/tj/TjBase.h"

namespace Zt {

// Analytics through the native bridge ("TJCustomEvent" and friends).
class TjAndroid : public TjBase {
 public:
  // Overriding only some of these overloads would hide the others from calls made on a TjAndroid.
  void TJCustomEvent(const std::string& eventId) override;
  void TJCustomEvent(const std::string& eventId, const std::string& label) override;
  void TJCustomEvent(const std::string& eventId, const StringMap& attributes) override;
  void TJEventValue(const std::string& eventId, const StringMap& attributes, int duration) override;
  void StartLevel(const std::string& level) override;
  void FinishLevel(const std::string& level, const std::string& score) override;
  void FailLevel(const std::string& level, const std::string& score) override;
  void TJPay(double money, double coin, int source) override;
  void TJPayAndBuy(double money, const std::string& item, int number, double price, int source) override;
  void onPageStart(const std::string& sid) override;
  void onPageEnd(const std::string& sid) override;
};

}  // namespace Zt
