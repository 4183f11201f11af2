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

struct ImFont;

namespace engine::debugui {

using Drawer = std::function<void()>;

// Lower order draws first (further below). Returns an id for removeDrawer.
// The overlay starts with the first drawer and stops with the last.
int addDrawer(Drawer drawer, int order = 0);
void removeDrawer(int id);
bool active();

float screenWidth();   // 1080
float screenHeight();  // 1080 * 1334 / 750

// Fonts of the overlay: the text font (about 30 GUI pixels, Chinese
// included) and a large one for read-outs (50 GUI pixels, digits and Latin).
ImFont* textFont();
ImFont* largeFont();

// Whether the overlay used the pointer in the last pass (over one of its
// windows or buttons).
bool wantsPointer();

}  // namespace engine::debugui
