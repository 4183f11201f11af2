/*
 * Gives the game one place to send analytics: calls pass unchanged through Iface() to the platform
 * object, and nothing is stored or queued on the way.
 */
#pragma once
// The SDK's analytics manager (object "TjManager"); no messages come back.
#include "game/sdk/extend/MonoSingleton.h"
#include "game/sdk/tj/TjBase.h"

namespace Zt {

class TjManager : public Extend::MonoSingleton<TjManager, TjBase> {
 public:
  static constexpr const char* ClassName = "TjManager";
  void init() override;

  void TJCustomEvent(const std::string& eventId) { Iface().TJCustomEvent(eventId); }
  // The caller's second argument picks the overload, text for a label or a map for attributes, and
  // the same overload is then called on the platform object.
  void TJCustomEvent(const std::string& eventId, const std::string& label) { Iface().TJCustomEvent(eventId, label); }
  void TJCustomEvent(const std::string& eventId, const StringMap& attributes) {
    Iface().TJCustomEvent(eventId, attributes);
  }
  void TJEventValue(const std::string& eventId, const StringMap& attributes, int duration) {
    Iface().TJEventValue(eventId, attributes, duration);
  }
  // Level and score travel as text, so callers format numbers themselves.
  void StartLevel(const std::string& level) { Iface().StartLevel(level); }
  void FinishLevel(const std::string& level, const std::string& score) { Iface().FinishLevel(level, score); }
  void FailLevel(const std::string& level, const std::string& score) { Iface().FailLevel(level, score); }
  void TJPay(double money, double coin, int source) { Iface().TJPay(money, coin, source); }
  void TJPayAndBuy(double money, const std::string& item, int number, double price, int source) {
    Iface().TJPayAndBuy(money, item, number, price, source);
  }
  void onPageStart(const std::string& sid) { Iface().onPageStart(sid); }
  void onPageEnd(const std::string& sid) { Iface().onPageEnd(sid); }

  // False means not handled, as in SocialManager for a method name it does not know.
  bool ReceiveMessage(const std::string&, const std::string&) override { return false; }
};

}  // namespace Zt
