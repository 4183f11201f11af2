#include "sandbox/desktop/DesktopSdkStart.h"

#include "engine/core/Config.h"
#include "sandbox/desktop/AdStandIns.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "sandbox/desktop/SwitchKeys.h"

namespace sandbox {

std::shared_ptr<DesktopSdk> startDesktopSdk(const engine::Config* config, const std::string& dataDir, bool window) {
  DesktopSdkConfig c;
  if (config) c.Read(*config);
  c.dataDir = dataDir;
  c.openPagesInBrowser = window;
  auto sdk = std::make_shared<DesktopSdk>(c);
  installAdStandIns(sdk);
  if (window) installSwitchKeys(sdk);
  return sdk;
}

}  // namespace sandbox
