#pragma once
// What a reviewer looks for on a screen, checked on what the renderer would
// draw now (the draw list with the component behind each command):
// - a shown text over another shown text, or over a button it is not part of;
// - a shown text running outside its parent's rectangle or off the screen;
// - a shown text hidden under something opaque drawn after it;
// - something drawn after a button that taps reach (the top page) covering
//   that button's centre.
// A dimming cover drawn between two things (a dialog's backdrop over a page)
// separates them: what lies under a cover is not checked against what lies
// above it. A window of the developer overlay that takes the presses and draws
// a background (the error log) is a page over what lies under it. Screen
// coordinates are reference-canvas pixels.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace engine::ui {

enum class LayoutFaultKind { TextOverText, TextOverButton, TextOutsideParent, TextOffScreen, TextHidden, ButtonCovered };
const char* layoutFaultName(LayoutFaultKind kind);

struct LayoutFault {
  LayoutFaultKind kind;
  std::string node;   // path of the text or the button
  std::string other;  // path of what it meets (empty for the screen)
  std::string detail; // the texts and rectangles involved, for the reader
};
// "TextOverText Canvas/A/Label x Canvas/B/Label: ..."
std::string describe(const LayoutFault& fault);

struct LayoutCheckOptions {
  float tolerance = 2;       // pixels two boxes may share before they overlap
  float coverAlpha = 0.45f;  // what covers a point: drawn there at least this opaque
  float opaqueAlpha = 0.9f;  // what hides a text
};

std::vector<LayoutFault> checkLayout(const LayoutCheckOptions& options = {});

}  // namespace engine::ui
