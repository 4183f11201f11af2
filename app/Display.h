#pragma once
// The window side of the `puzzle` executable: developer scenes, the desktop
// frame loop and the screenshot at the end of a run.
#include <functional>

#include "app/Options.h"

// Developer scenes are built in code rather than loaded from scene files.
bool isDeveloperScene(const std::string& name);
// Builds the named developer scene ("gallery"); false (and a message) for
// an unknown name.
bool openDeveloperScene(const std::string& name);
// Runs in a window until it closes (or for --run-for real seconds). Without a
// display it logs why and runs headless instead (runHeadless).
int runWindowed(const Options& o, const std::function<int(const Options&)>& runHeadless);
// Writes --screenshot FILE when asked; false when it could not be written.
bool saveScreenshotIfAsked(const Options& o);
