/*
 * Gives the analytics operations empty bodies, so a platform overrides only what it sends and
 * TjManager can call them without asking which platform runs.
 */
#pragma once
// The analytics service's platform operations; by default nothing is sent.
#include <string>

#include "game/sdk/NativeSide.h"
#include "game/sdk/extend/PlatformService.h"

namespace Zt {

// Nothing here is pure virtual, which lets TjPc exist without a body of its own. A signature
// changed here must change in TjAndroid too, where "override" turns a mismatch into a compile
// error.
class TjBase : public Extend::PlatformService {
 public:
  virtual void TJCustomEvent(const std::string& eventId) {}
  virtual void TJCustomEvent(const std::string& eventId, const std::string& label) {}
  virtual void TJCustomEvent(const std::string& eventId, const StringMap& attributes) {}
  virtual void TJEventValue(const std::string& eventId, const StringMap& attributes, int duration) {}
  virtual void StartLevel(const std::string& level) {}
  virtual void FinishLevel(const std::string& level, const std::string& score) {}
  virtual void FailLevel(const std::string& level, const std::string& score) {}
  virtual void TJPay(double money, double coin, int source) {}
  virtual void TJPayAndBuy(double money, const std::string& item, int number, double price, int source) {}
  virtual void onPageStart(const std::string& sid) {}
  virtual void onPageEnd(const std::string& sid) {}
};

// The desktop variant sends nothing.
class TjPc : public TjBase {};

}  // namespace Zt
