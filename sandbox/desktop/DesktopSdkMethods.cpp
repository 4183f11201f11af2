// The desktop SDK's smaller method families: device values and switches,
// web pages (opened in the desktop's browser), the exit dialog, the WeChat
// test user, analytics and the cross-promotion data.
#include "sandbox/desktop/DesktopSdk.h"

#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sandbox/desktop/DesktopSdkSignatures.h"
#include "sandbox/desktop/OpenInBrowser.h"

namespace sandbox {

using engine::native::Args;
using engine::native::ArgType;
using engine::native::Result;
using engine::native::ResultKind;
using json = nlohmann::ordered_json;
using namespace sdk_signature;

namespace {
const char* const kSocialReceiver = "SocialManager";
const char* const kXyxReceiver = "XyxManager";
}  // namespace

// The address is recorded before any check, so pages_ also lists pages that were only logged or
// refused.
void DesktopSdk::openPage(const std::string& url, const std::string& title) {
  pages_.push_back(url);
  if (!config_.openPagesInBrowser) {
    engine::log::info("desktop SDK: page " + title + " " + url + " (no browser in this run)");
    return;
  }
  // The address is passed as one argument vector entry: no shell involved.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    engine::log::warning("desktop SDK: not opening a non-web address " + url);
    return;
  }
  engine::log::info("desktop SDK: opening " + url);
  // Without an X11 or Wayland display there is nowhere to show a browser, so a headless run stops
  // after the log line.
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    openInBrowser(url);
  }
}

void DesktopSdk::registerDeviceMethods() {
  add("getPrjid", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.prjid); });
  add("getAppid", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.appid); });
  add("getLsn", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.lsn); });
  add("getImei", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.imei); });
  add("getPackageName", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.packageName); });
  add("getDeviceModel", {{}}, ResultKind::String, [this](const Args&) { return Result(config_.deviceModel); });
  // Read from config_ at each call, so a network switch applied during the run shows in the next
  // answer.
  add("getNetState", {{}}, ResultKind::Int, [this](const Args&) { return Result(std::int32_t(config_.netState)); });
  add("getCustomSwitch", {{S}}, ResultKind::String, [this](const Args& a) {
    // A switch name other than "redpacket" answers an empty text, not an error.
    return Result(a[0].asString() == "redpacket" ? config_.redPacketSwitch : std::string());
  });
  add("openPrivacyPolicy", {{}}, V, [this](const Args&) {
    openPage(config_.privacyPolicyUrl, "隐私政策");
    return Result();
  });
  add("openDialogWeb", {{S, S}}, V, [this](const Args& a) {
    openPage(a[0].asString(), a[1].asString());
    return Result();
  });

  // Exit dialog: the desktop has none of its own.
  add("isSupportExit", {{}}, ResultKind::Bool, [](const Args&) { return Result(false); });
  add("openExitGame", {{}}, V, [](const Args&) {
    engine::log::info("desktop SDK: no exit dialog of its own");
    return Result();
  });
}

void DesktopSdk::registerSocialMethods() {
  // WeChat.
  add("getUserInfo", {{I}}, V, [this](const Args&) {
    json user{{"openid", config_.wxOpenId},
              {"accesstoken", config_.wxAccessToken},
              {"nickname", config_.wxNickName},
              {"headimgUrl", config_.wxHeadUrl}};
    // The callback text is the user's JSON followed by "#true". The int argument of getUserInfo
    // has no effect on it.
    send(config_.socialReplyDelay, kSocialReceiver, "GetUserInfoCallBack", user.dump() + "#true");
    return Result();
  });
  add("login", {{I}}, V, [this](const Args&) {
    send(config_.socialReplyDelay, kSocialReceiver, "LoginCallBack", "true");
    return Result();
  });
  add("share", {{M}}, V, [](const Args&) { return Result(); });

  // Analytics.
  add("TJCustomEvent", {{S}, {S, S}, {S, M}}, V, [this](const Args& a) {
    // Label and attributes start out absent, and eventJson leaves absent ones out of the record.
    SdkEvent e{a[0].asString(), std::nullopt, std::nullopt};
    // Both two-argument forms arrive here, so the type of the second argument decides whether it
    // is a label or attributes.
    if (a.size() == 2 && a[1].type() == ArgType::String) e.label = a[1].asString();
    // A null map becomes an empty one, so the event still shows "attributes": {} and differs from
    // one sent with a name alone.
    if (a.size() == 2 && a[1].type() == ArgType::Map) e.attributes = a[1].asMap().value_or(engine::native::StringMap{});
    recordEvent(std::move(e));
    return Result();
  });
  add("TJEventValue", {{S, M, I}}, V, [this](const Args& a) {
    recordEvent({a[0].asString(), std::nullopt, a[1].asMap().value_or(engine::native::StringMap{})});
    return Result();
  });
  // Shared handler for methods that need no answer. They are still registered with their
  // signatures so that the game's calls find them.
  auto quiet = [](const Args&) { return Result(); };
  add("startLevel", {{S}}, V, quiet);
  add("finishLevel", {{S, S}}, V, quiet);
  add("failLevel", {{S, S}}, V, quiet);
  add("TJPay", {{D, D, I}}, V, quiet);
  add("TJPayAndBuy", {{D, S, I, D, I}}, V, quiet);
  add("onPageStart", {{S}}, V, quiet);
  add("onPageEnd", {{S}}, V, quiet);

  // Cross-promotion: reports are recorded; the data is the configured sample
  // list, answered once the game has asked for it.
  add("exposure", {{S, S}}, V, quiet);
  add("xyxAdClickExposure", {{B, S}}, V, quiet);
  add("openMiniProgram", {{S, S}}, V, quiet);
  add("downloadApp", {{S}}, V, quiet);
  // Until the data counts as fetched the answer is an empty text, the same as when none is
  // configured.
  add("getXyxConfigString", {{}}, ResultKind::String, [this](const Args&) {
    bool ready = xyxFetched_ || config_.xyxReadyAtStart;
    return Result(ready ? config_.xyxConfig : std::string());
  });
  add("requestXyxConfig", {{S}}, V, [this](const Args&) {
    // Set at once, while the callback waits for socialReplyDelay, so getXyxConfigString already
    // answers the data before the game is told. With no data configured the flag stays false and
    // the callback says "false".
    xyxFetched_ = !config_.xyxConfig.empty();
    send(config_.socialReplyDelay, kXyxReceiver, "GetPushInfoCallBack", xyxFetched_ ? "true" : "false");
    return Result();
  });
}

}  // namespace sandbox
