#pragma once
// Draws the desktop SDK's ads over the game: a full-screen stand-in while a
// video or interstitial plays, a strip at the bottom for a banner, a box
// where a native ad was opened. While a full-screen ad plays, a UI cover
// named "DesktopSdkAd" above every canvas takes all touches, as the phone's
// ad screen does (and shows in the automation tree).
#include <memory>

namespace sandbox {

class DesktopSdk;

// Adds a renderer collector and the per-frame cover update.
void installAdStandIns(std::weak_ptr<DesktopSdk> sdk);

inline constexpr const char* AdCoverName = "DesktopSdkAd";

}  // namespace sandbox
