#pragma once
// Makes the desktop SDK the way the `puzzle` executable runs it: settings
// from the "sdk.*" keys of the configuration, files in the data folder, and
// in the window build the ad stand-ins on screen, the switch keys (F5-F8)
// and pages opened in the system browser.
#include <memory>
#include <string>

namespace engine {
class Config;
}

namespace sandbox {

class DesktopSdk;

std::shared_ptr<DesktopSdk> startDesktopSdk(const engine::Config* config, const std::string& dataDir, bool window);

}  // namespace sandbox
