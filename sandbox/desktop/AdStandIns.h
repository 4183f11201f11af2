#pragma once
// Draws the desktop SDK's ads over the game: a full-screen stand-in while a
// video or interstitial plays, a strip at the bottom for a banner, a box
// where a native ad was opened. While a full-screen ad plays, a UI cover
// named "DesktopSdkAd" above every canvas takes all touches, as the phone's
// ad screen does, with a card that names the position and its kind, counts
// down the seconds on a moving bar and tells the outcome the SDK will answer
// (Backdrop/Card/Position, Countdown, Fill, Outcome in the automation tree).
// When the game asks for an ad that is not ready, a note "DesktopSdkAdNotice"
// says so for two seconds without taking touches.
#include <memory>

namespace sandbox {

class DesktopSdk;

// Adds a renderer collector and the per-frame cover update.
void installAdStandIns(std::weak_ptr<DesktopSdk> sdk);

inline constexpr const char* AdCoverName = "DesktopSdkAd";
inline constexpr const char* AdNoticeName = "DesktopSdkAdNotice";

}  // namespace sandbox
