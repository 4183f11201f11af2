/*
 * Turns the parsed options into what is seen of a run: a developer scene, a window or an
 * off-screen renderer, and the final screenshot. The helpers whose names end in IfAsked answer
 * true when there was nothing to do, so false means that something asked for has failed.
 */
#include "app/Display.h"

#include "app/DevtoolsScene.h"
#include "app/TasksScene.h"

#include <iostream>

#include "engine/core/Log.h"
#include "engine/render/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Gallery.h"
#include "game/startup/GameIdentity.h"

// These names must match the branches of openDeveloperScene: one added only here would end in its
// error message.
bool isDeveloperScene(const std::string& name) { return name == "gallery" || name == "devtools" || name == "tasks"; }

bool openDeveloperScene(const std::string& name) {
  if (name == "gallery") {
    engine::ui::buildGallery();
    return true;
  }
  if (name == "devtools") return openDevtoolsScene();
  if (name == "tasks") return openTasksScene();
  std::cerr << "puzzle: no developer scene named \"" << name << "\" (known: gallery, devtools, tasks)\n";
  return false;
}

engine::RendererOptions windowOptions(const Options& o) {
  engine::RendererOptions r{.title = GameIdentity::WindowTitle};
  // A screen counts only with both sides above 0; otherwise the renderer's own default size
  // stands.
  if (o.screenWidth > 0 && o.screenHeight > 0) {
    r.windowWidth = o.screenWidth;
    r.windowHeight = o.screenHeight;
    r.fitToDisplay = true;
  }
  return r;
}

bool openScreenIfAsked(const Options& o) {
  if (!o.headless || o.screenWidth <= 0 || o.screenHeight <= 0) return true;
  return engine::Renderer::open({.headless = true, .screenWidth = o.screenWidth, .screenHeight = o.screenHeight});
}

int runWindowed(const Options& o, const std::function<int(const Options&)>& runHeadless) {
  if (!engine::Renderer::open(windowOptions(o))) {
    engine::log::warning("no window could be opened; running headless");
    return runHeadless(o);
  }
  // Without --run-for the loop gets -1, which stands for no time limit; --run-for 0 is passed on
  // as 0.
  long frames = engine::runWindowLoop(o.runFor.value_or(-1));
  engine::log::info("puzzle: window closed after " + std::to_string(frames) + " frames");
  return 0;
}

bool saveScreenshotIfAsked(const Options& o) {
  if (o.screenshot.empty()) return true;
  return engine::Renderer::saveScreenshot(o.screenshot);
}
