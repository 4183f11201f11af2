#pragma once
// Start-up wiring of the SDK layer: the native side behind the bridge, the
// platform of the service implementations ("sdk.platform" of the
// configuration: "android", the default, goes through the bridge; "pc"
// selects the desktop variants Zt::<Tag>Pc), and the analytics facade MD
// handing its events to Zt::TjManager.
#include <memory>

#include "game/sdk/NativeSide.h"

namespace engine {
class Config;
}

namespace Zt::SdkSetup {

void Install(std::shared_ptr<NativeSide> nativeSide, const engine::Config* config);

}  // namespace Zt::SdkSetup
