#pragma once
// Keyboard shortcuts of the window build for the desktop SDK's switches:
// F5 toggles the network, F6 the red-packet switch, F7 makes every ad fail
// or succeed again, F8 makes every ad not ready or ready again.
#include <memory>

namespace sandbox {

class DesktopSdk;

// Hooks the engine's input phase; answers the hook id (Engine::removeHook).
int installSwitchKeys(std::weak_ptr<DesktopSdk> sdk);

}  // namespace sandbox
