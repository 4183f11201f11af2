// The desktop SDK's advertising: readiness and outcome per position, the
// full-screen stand-ins that play for a while and then answer, banners and
// native boxes until closed, and the note of an ad asked for while not ready.
#include "sandbox/desktop/DesktopSdk.h"

#include <algorithm>
#include <cstdint>

#include "sandbox/desktop/DesktopSdkSignatures.h"

namespace sandbox {

using engine::native::Args;
using engine::native::Result;
using engine::native::ResultKind;
using namespace sdk_signature;

namespace {
const char* const kAdReceiver = "ADManager";
}  // namespace

AdSetting DesktopSdk::adSetting(const std::string& position) const {
  auto it = ads_.find(position);
  return it == ads_.end() ? defaultAd_ : it->second;
}

// Full-screen stand-ins whose time is up answer with their outcome; notes
// of not-ready ads go when their time is up.
void DesktopSdk::endFinishedAds() {
  std::erase_if(notices_, [&](const AdNotice& n) { return n.until <= now_; });
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (it->until > now_ + 1e-9) {
      ++it;
      continue;
    }
    std::string pos = it->position;
    it = playing_.erase(it);
    bool ok = adSetting(pos).success;
    std::string msg = pos + (ok ? "#true#" + std::to_string(config_.adEcpm) : std::string("#false#0")) +
                      "#desktop_" + pos + "#desktop#video";
    send(0, kAdReceiver, "VideoCallBack", msg);
  }
}

void DesktopSdk::openFullScreen(const std::string& position) {
  if (!adSetting(position).ready) {
    // Opened without a loaded ad: the SDK answers a failure at once.
    noteNotReady(position);
    send(0, kAdReceiver, "VideoCallBack", position + "#false#0");
    return;
  }
  playing_.push_back({position, now_, now_ + config_.adSeconds});
}

void DesktopSdk::noteNotReady(const std::string& position) {
  constexpr double kNoticeSeconds = 2;
  std::erase_if(notices_, [&](const AdNotice& n) { return n.position == position; });
  notices_.push_back({position, now_ + kNoticeSeconds});
}

std::vector<AdNotice> DesktopSdk::notReadyNotices() const {
  std::vector<AdNotice> out;
  for (const auto& n : notices_)
    if (n.until > now_) out.push_back(n);
  return out;
}

std::vector<ShownAd> DesktopSdk::shownAds() const {
  std::vector<ShownAd> out;
  for (auto& p : playing_) out.push_back({ShownAd::FullScreen, p.position, 0, 0, 0, 0, p.from, p.until});
  out.insert(out.end(), boxes_.begin(), boxes_.end());
  return out;
}

void DesktopSdk::registerAdMethods() {
  add("openAd", {{S}}, V, [this](const Args& a) {
    const std::string& pos = a[0].asString();
    ++adsOpened_[pos];
    if (pos == "banner") {
      std::erase_if(boxes_, [&](const ShownAd& s) { return s.position == pos; });
      boxes_.push_back({ShownAd::Banner, pos});
    } else {
      openFullScreen(pos);
    }
    return Result();
  });
  add("openYsAd", {{S, I, I, I, I}, {S, I, I, I, I, I}}, V, [this](const Args& a) {
    const std::string& pos = a[0].asString();
    std::erase_if(boxes_, [&](const ShownAd& s) { return s.position == pos; });
    if (adSetting(pos).ready) {
      boxes_.push_back({ShownAd::NativeBox, pos, a[3].asInt(), a[4].asInt(), a[1].asInt(), a[2].asInt()});
    }
    return Result();
  });
  add("closeAd", {{S}}, V, [this](const Args& a) {
    const std::string& pos = a[0].asString();
    std::erase_if(boxes_, [&](const ShownAd& s) { return s.position == pos; });
    return Result();
  });
  add("isAdReady", {{S}}, ResultKind::Bool, [this](const Args& a) {
    const bool ready = adSetting(a[0].asString()).ready;
    if (!ready) noteNotReady(a[0].asString());
    return Result(ready);
  });
  add("isAdBeOpenInLevel", {{S, I}}, ResultKind::Bool, [](const Args&) { return Result(true); });
  add("getAdPositionParam", {{S, S}}, ResultKind::String, [](const Args&) { return Result(""); });
  add("isAdTypeExist", {{S}}, ResultKind::Bool, [](const Args&) { return Result(true); });
  add("getVideoLimitOpenNum", {{}}, ResultKind::Int,
      [this](const Args&) { return Result(std::int32_t(config_.videoLimitOpenNum)); });
}

}  // namespace sandbox
