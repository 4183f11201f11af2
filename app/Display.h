#pragma once
// The window side of the `puzzle` executable: developer scenes, the desktop
// frame loop and the screenshot at the end of a run.
#include <functional>

#include "app/Options.h"
#include "engine/render/Renderer.h"

// Developer scenes are built in code rather than loaded from scene files.
bool isDeveloperScene(const std::string& name);
// Builds the named developer scene ("gallery"); false (and a message) for
// an unknown name.
bool openDeveloperScene(const std::string& name);
// Runs in a window until it closes (or for --run-for real seconds). Without a
// display it logs why and runs headless instead (runHeadless).
int runWindowed(const Options& o, const std::function<int(const Options&)>& runHeadless);
// The window for the run: its shape the --screen asked for, if any, made
// smaller to fit the display.
engine::RendererOptions windowOptions(const Options& o);
// Headless with --screen: the off-screen renderer opened at that screen, so
// the canvas and the game's tall-screen rule see it from the first frame.
bool openScreenIfAsked(const Options& o);
// Writes --screenshot FILE when asked; false when it could not be written.
bool saveScreenshotIfAsked(const Options& o);
