#pragma once
// The developer overlay: Dear ImGui drawn above everything else. Components
// add a drawer that runs in each frame's UI pass (the late phase) and calls
// ImGui there; the pass takes the pointer from engine::Input and its
// triangles go into the frame's draw list, so the overlay is seen in the
// window, in off-screen frames and in screenshots alike.
//
// A press that begins on one of the overlay's windows is the overlay's alone
// (engine::Input::holdPress): the game under it sees nothing of it.
//
// Overlay coordinates are the pixels of a 1080-pixel-wide phone screen
// ("GUI pixels"), laid over the reference canvas: screenWidth() x
// screenHeight() is the whole canvas. Chinese text is drawn with the game's
// CJK font.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

struct ImFont;

namespace engine::debugui {

using Drawer = std::function<void()>;

// Lower order draws first (further below). Returns an id for removeDrawer.
// The overlay starts with the first drawer and stops with the last.
int addDrawer(Drawer drawer, int order = 0);
void removeDrawer(int id);
bool active();

float screenWidth();   // 1080
float screenHeight();  // 1080 * the canvas's height / 750

// The overlay's font: about 30 GUI pixels, Chinese included.
ImFont* textFont();

// Texts in the overlay: the atlas starts with the common Chinese set; a text
// handed here gets every other character of it that the font has, from the
// next pass on (in time for text given before the pass that draws it).
void needGlyphs(std::string_view utf8);
// Whether the text font draws this character itself (not as a fallback box).
bool hasGlyph(char32_t codePoint);

// Whether the overlay used the pointer in the last pass (over one of its
// windows or buttons).
bool wantsPointer();

// The overlay's windows as the last pass drew them, back to front: the name
// (ImGui's without its "##" part), the rectangle in canvas pixels, whether a
// press on it is the overlay's (read-outs take none) and whether it draws a
// background of its own (a window such as the error log does; a row of
// buttons does not).
struct WindowInfo {
  std::string name;
  ClipRect rect;
  bool takesPresses = true;
  bool hasBackground = true;
};
// Whether an overlay window stands at this canvas point as a page over the
// game: it takes the presses there and draws its own background.
bool pageAt(Vec2 canvasPoint);
const std::vector<WindowInfo>& windows();
// The window that takes a press at this canvas point ("" when none does).
std::string windowAt(Vec2 canvasPoint);

}  // namespace engine::debugui
