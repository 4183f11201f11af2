#pragma once
// The SDL2 renderer: a resizable window (450 x 800 by default) or, headless,
// an off-screen software renderer. Everything is drawn in reference-canvas
// pixels (engine/core/ReferenceCanvas.h), the canvas shaped like the screen
// the renderer opens on, and scaled into the window with letterboxing.
//
// Each drawn frame asks the registered collectors (the world's sprites and
// meshes, the UI canvases) to fill one DrawList, sorts it and draws it.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelImage.h"

namespace engine {

struct RendererOptions {
  bool headless = false;
  int windowWidth = 450;
  int windowHeight = 800;
  std::string title;  // the application names its window
  // A window larger than the display's usable area opens smaller, its shape
  // (and so the canvas) kept: a phone's screen shown on a desktop.
  bool fitToDisplay = false;
  // Headless only: the phone screen the run stands for (output pixels), as
  // outputSize and letterbox answer it; 0 answers the canvas itself. The
  // canvas takes its shape (750 wide, as tall as the shape asks); frames and
  // screenshots are the canvas.
  int screenWidth = 0;
  int screenHeight = 0;
};

// Where the canvas lands in the output: output = canvas * scale + offset.
struct Letterbox {
  float scale = 1;
  Vec2 offset;
  Vec2 toOutput(Vec2 canvas) const { return {canvas.x * scale + offset.x, canvas.y * scale + offset.y}; }
  Vec2 toCanvas(Vec2 output) const { return {(output.x - offset.x) / scale, (output.y - offset.y) / scale}; }
};
Letterbox letterboxFor(int outputWidth, int outputHeight);

class Renderer {
 public:
  using Collector = std::function<void(DrawList&)>;

  // Opening fits the reference canvas to the screen's shape; closing puts
  // the authored 750 x 1334 canvas back.
  static bool open(const RendererOptions& options);
  static void close();
  static bool isOpen();
  static bool headless();
  // Bumped at each open; textures use it to know their handles are stale.
  static unsigned generation();

  // A run that draws no frame (headless simulation): pictures are decoded
  // only when their pixels are read, captures of the game keep their size
  // without pixels and videos keep their timing without decoding. A
  // screenshot still draws everything as it is.
  static void setDrawsNothing(bool nothing);
  static bool drawsNothing();

  // Output size in pixels (the window's drawable, or the canvas when headless).
  static void outputSize(int& width, int& height);
  static Letterbox letterbox();
  static void setClearColor(Color c);
  static Color clearColor();

  // Lower order collects first. Returns an id for removeCollector.
  static int addCollector(Collector collector, int order = 0);
  static void removeCollector(int id);
  // Runs every collector into a fresh list (tests, benchmarks, captures).
  static void collect(DrawList& out);

  // Draws a frame to the window and shows it; headless, into the off-screen
  // canvas (no-op when not open). The window is drawn again only where the
  // frame differs from what it shows (ScreenDamage); false when nothing was
  // drawn.
  static bool drawFrame();
  // Renders the scene into a texture of the canvas's size and reads it back. Opens the
  // off-screen renderer if nothing is open. `keep` filters commands (e.g. the
  // world only: c.tag == kDrawWorld); with a filter the background stays
  // transparent.
  static PixelImage capture(const std::function<bool(const DrawList::Command&)>& keep = {});
  // The window's pixels as it shows them now, where its renderer keeps its
  // picture between frames (SDL's software renderer); empty otherwise.
  static PixelImage windowPixels();
  // A PNG of what the player sees (the canvas, without the letterbox bars).
  static bool saveScreenshot(const std::string& file);

  // Window events into Input (pointer in canvas pixels, keys by name); a
  // closed window asks the engine to quit.
  static void pumpEvents();
  // Waits up to `seconds` for the window's next event (input, a close),
  // leaving it for pumpEvents; returns at once without a window.
  static void waitForInput(double seconds);
  // Set by pumpEvents when the window was closed.
  static bool closeRequested();
};

}  // namespace engine
