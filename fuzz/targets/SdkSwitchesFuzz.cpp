// The desktop SDK's switches (the automation channel's sdk.set): a bad
// request changes nothing and says why.
#include "fuzz/targets/FuzzTargets.h"
#include "sandbox/desktop/DesktopSdk.h"

namespace fuzz {

int sdkSwitches(const std::uint8_t* data, std::size_t size) {
  sandbox::DesktopSdkConfig config;
  sandbox::DesktopSdk sdk(config);
  const std::string before = sdk.describeSwitches();
  std::string error;
  if (!sdk.applySwitches(std::string(textOf(data, size)), &error)) {
    if (error.empty()) fail("a refused switch gives no reason");
    if (sdk.describeSwitches() != before) fail("a refused request changed the switches");
  }
  return 0;
}

}  // namespace fuzz
