#pragma once
// Draws the desktop SDK's ads over the game: a full-screen stand-in while a
// video or interstitial plays, a strip at the bottom for a banner, a box
// where a native ad was opened.
#include <memory>

namespace sandbox {

class DesktopSdk;

// Adds a renderer collector; answers its id (Renderer::removeCollector).
int installAdStandIns(std::weak_ptr<DesktopSdk> sdk);

}  // namespace sandbox
