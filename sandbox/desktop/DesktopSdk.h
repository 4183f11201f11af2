#pragma once
// The desktop SDK: the native side of the game's SDK bridge on the desktop
// and in tests. It answers every Java method of the bridge the way the phone
// SDK does (same names, argument types and results, same answer messages),
// with real behaviour: ads with a stand-in that plays for a while, analytics
// appended to analytics.jsonl, the cash account service, a WeChat test user,
// device values from configuration and switches changeable at run time.
// Every call is recorded with its typed arguments and result.
//
// Main thread only (the bridge calls it and polls it from the frame loop).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RecentRecords.h"
#include "engine/native/NativeSide.h"
#include "sandbox/desktop/DesktopSdkConfig.h"

namespace sandbox {

class CashService;
class AnalyticsLog;

struct SdkCall {
  std::string method;
  engine::native::Args args;
  engine::native::Result result;
  bool onActivity = false;  // reached the activity instead of the bridge class
};

struct SdkEvent {
  std::string event;
  std::optional<std::string> label;
  std::optional<engine::native::StringMap> attributes;
};

// How the SDK treats one ad position.
struct AdSetting {
  bool ready = true;
  bool success = true;  // the outcome of a played full-screen ad
};

// An ad stand-in on screen: a full-screen ad until its time is up, a banner
// or native box until closed.
struct ShownAd {
  enum Kind { FullScreen, Banner, NativeBox } kind = FullScreen;
  std::string position;
  int x = 0, y = 0, width = 0, height = 0;  // native boxes, screen pixels
  double shownAt = 0, endsAt = 0;           // full-screen ads: game time of their start and end
};

// The game asked for an ad of a position that was not ready (it is told so
// at once); shown for a short while.
struct AdNotice {
  std::string position;
  double until = 0;  // game time
};

class DesktopSdk : public engine::native::NativeSide {
 public:
  explicit DesktopSdk(DesktopSdkConfig config);
  ~DesktopSdk() override;

  // NativeSide
  bool findBridgeClass(std::string_view javaClassName) override;
  bool hasCurrentActivity() override;
  engine::native::Result callStatic(std::string_view method, const engine::native::Args& args,
                                    engine::native::ResultKind expect) override;
  engine::native::Result callActivity(std::string_view method, const engine::native::Args& args,
                                      engine::native::ResultKind expect) override;
  void setMessageSink(engine::native::MessageSink sink) override;
  void poll(double gameTime) override;

  // The record, for tests and the automation channel: the newest
  // DesktopSdkConfig::keptRecords calls and events, oldest first. An index
  // counts from the first call (event) of this SDK's life; one already let
  // go answers from the oldest kept.
  const std::deque<SdkCall>& calls() const { return calls_.kept(); }
  std::size_t callCount() const { return calls_.count(); }  // calls ever made: the next one's index
  std::vector<SdkCall> callsSince(size_t index) const { return calls_.since(index); }
  const std::deque<SdkEvent>& events() const { return events_.kept(); }
  std::size_t eventCount() const { return events_.count(); }
  std::vector<SdkEvent> eventsSince(size_t index) const { return events_.since(index); }
  // JSON arrays as the automation channel answers them. Token arguments
  // are masked.
  std::string callsJson(size_t since = 0) const;
  std::string eventsJson(size_t since = 0) const;
  // Ads the game opened (every openAd), by position, over the SDK's life.
  const std::map<std::string, int>& adsOpened() const { return adsOpened_; }

  // Switches.
  void setNetState(int state) { config_.netState = state; }
  int netState() const { return config_.netState; }
  void setRedPacketSwitch(std::string value) { config_.redPacketSwitch = std::move(value); }
  const std::string& redPacketSwitch() const { return config_.redPacketSwitch; }
  void setAd(const std::string& position, AdSetting setting) { ads_[position] = setting; }
  void setDefaultAd(AdSetting setting) { defaultAd_ = setting; }
  AdSetting adSetting(const std::string& position) const;
  void setAdSeconds(double seconds) { config_.adSeconds = seconds; }
  // The cross-promotion data (see DesktopSdkConfig::xyxConfig).
  void setXyxConfig(std::string json) { config_.xyxConfig = std::move(json); }
  const std::string& xyxConfig() const { return config_.xyxConfig; }
  // Applies {"network": bool|int, "redpacket": bool|string, "ad": {position:
  // outcome}, "cash": {...}} where an outcome is "success", "fail" or
  // "notready" (position "*": every other position) and cash faults are
  // {"fail": {action: count}, "garble": {action: count}, "never": {action: bool}, "late": {action:
  // seconds}, "delay": seconds}. A bad request changes nothing.
  bool applySwitches(const std::string& json, std::string* error = nullptr);

  // Cash service faults, per action ("get_user", ...).
  void setCashReplyDelay(double seconds) { config_.cashReplyDelay = seconds; }
  void failNextCashCalls(const std::string& action, int count);
  // The next count replies of action arrive cut short (the call itself is
  // done), so they are no valid JSON.
  void garbleNextCashReplies(const std::string& action, int count);
  void setCashNeverAnswers(const std::string& action, bool never);
  void setCashExtraDelay(const std::string& action, double seconds);
  CashService& cash();

  // What is on screen, and which pages were asked for.
  std::vector<ShownAd> shownAds() const;
  // Not-ready answers of the last seconds, oldest first.
  std::vector<AdNotice> notReadyNotices() const;
  const std::vector<std::string>& openedPages() const { return pages_; }
  double now() const { return now_; }
  // The earliest game time at which a held reply is sent or a full-screen
  // ad ends (infinity when none is): a headless run may jump there.
  double nextDue() const;

  // The window build toggles switches with keys; this tells it what changed.
  std::string describeSwitches() const;

 private:
  struct Method;
  struct Pending {
    double due;
    engine::native::NativeMessage message;
  };
  struct FullScreenAd {
    std::string position;
    double from, until;
  };

  engine::native::Result dispatch(std::string_view method, const engine::native::Args& args,
                                  engine::native::ResultKind expect, bool onActivity);
  // The bridge's methods, family by family (DesktopSdkAds.cpp,
  // DesktopSdkCash.cpp, DesktopSdkMethods.cpp); add registers one.
  void registerMethods();
  void add(const char* name, std::vector<std::vector<engine::native::ArgType>> signatures,
           engine::native::ResultKind result, std::function<engine::native::Result(const engine::native::Args&)> run);
  void registerAdMethods();
  void registerCashMethods();
  void registerDeviceMethods();  // device values, switches and pages, the exit dialog
  void registerSocialMethods();  // WeChat, analytics, cross-promotion
  // Answers the full-screen ads whose time is up; drops old not-ready notes.
  void endFinishedAds();
  void send(double delay, std::string receiver, std::string method, std::string message);
  void cashCall(const std::string& action, const std::function<std::pair<bool, std::string>()>& op);
  void openFullScreen(const std::string& position);
  void openPage(const std::string& url, const std::string& title);
  void noteNotReady(const std::string& position);
  void recordEvent(SdkEvent e);

  DesktopSdkConfig config_;
  engine::native::MessageSink sink_;
  double now_ = 0;
  std::map<std::string, Method> methods_;
  engine::RecentRecords<SdkCall> calls_;
  engine::RecentRecords<SdkEvent> events_;
  std::map<std::string, int> adsOpened_;
  std::unique_ptr<AnalyticsLog> analytics_;
  std::unique_ptr<CashService> cash_;
  std::vector<Pending> pending_;
  std::map<std::string, AdSetting> ads_;
  AdSetting defaultAd_;
  std::vector<FullScreenAd> playing_;
  std::vector<ShownAd> boxes_;
  std::vector<AdNotice> notices_;
  std::vector<std::string> pages_;
  bool xyxFetched_ = false;  // requestXyxConfig has been answered with data
  std::map<std::string, int> cashFailures_;
  std::map<std::string, int> cashGarbled_;
  std::map<std::string, bool> cashSilent_;
  std::map<std::string, double> cashExtraDelay_;
};

}  // namespace sandbox
