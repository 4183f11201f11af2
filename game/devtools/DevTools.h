#pragma once
// Whether the developer tools (the error window, the frame-rate read-out, the
// test panel) act: always in debug builds; in release builds only with
// "devtools.enabled": true in the configuration. Placed in a scene without
// that, they stay hidden and do nothing.
#include <optional>

namespace DevTools {

bool Present();
// Overrides the build and the setting (a developer scene, tests); nothing
// goes back to them.
void SetPresent(std::optional<bool> present);
// Whether Debug_ger copies its lines into the error window's list: on a
// phone always, on the desktop with "devtools.screenLog": true.
bool CopyLogToScreen();

}  // namespace DevTools
