/*
 * Forwards analytics calls to the native bridge as a method name and an argument list in parameter
 * order. The three custom event overloads share one name, so only the number and types of their
 * arguments tell them apart.
 */
#include "game/sdk/tj/TjAndroid.h"

#include "game/sdk/AndroidBridge.h"

namespace Zt {

namespace {
// Requires a bridge instance: the pointer is dereferenced as it comes.
AndroidBridge& bridge() { return *AndroidBridge::Instance(); }
}  // namespace

void TjAndroid::TJCustomEvent(const std::string& eventId) { bridge().CallFun("TJCustomEvent", {eventId}); }

void TjAndroid::TJCustomEvent(const std::string& eventId, const std::string& label) {
  bridge().CallFun("TJCustomEvent", {eventId, label});
}

void TjAndroid::TJCustomEvent(const std::string& eventId, const StringMap& attributes) {
  bridge().CallFun("TJCustomEvent", {eventId, attributes});
}

void TjAndroid::TJEventValue(const std::string& eventId, const StringMap& attributes, int duration) {
  bridge().CallFun("TJEventValue", {eventId, attributes, duration});
}

// The native name starts in lower case here and in the next two calls, unlike the C++ method.
void TjAndroid::StartLevel(const std::string& level) { bridge().CallFun("startLevel", {level}); }

void TjAndroid::FinishLevel(const std::string& level, const std::string& score) {
  bridge().CallFun("finishLevel", {level, score});
}

void TjAndroid::FailLevel(const std::string& level, const std::string& score) {
  bridge().CallFun("failLevel", {level, score});
}

// TJPay(6, 60, 1) passes the doubles 6.0 and 60.0 and the int 1.
void TjAndroid::TJPay(double money, double coin, int source) { bridge().CallFun("TJPay", {money, coin, source}); }

void TjAndroid::TJPayAndBuy(double money, const std::string& item, int number, double price, int source) {
  bridge().CallFun("TJPayAndBuy", {money, item, number, price, source});
}

void TjAndroid::onPageStart(const std::string& sid) { bridge().CallFun("onPageStart", {sid}); }

void TjAndroid::onPageEnd(const std::string& sid) { bridge().CallFun("onPageEnd", {sid}); }

}  // namespace Zt
