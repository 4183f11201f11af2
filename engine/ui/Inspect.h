#pragma once
// What tools see of the UI (the automation channel's tree, find and tap):
// a node's rectangle on screen, the node under a point, a label's text and
// whether a widget takes input. Screen coordinates are reference-canvas pixels
// (engine/core/ReferenceCanvas.h, origin top-left).
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine::ui {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
  Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// A UI node: the bounds of its rectangle. A world node: the projected bounds
// of its sprite or mesh, else an empty rectangle at its projected position.
ScreenRect screenRect(const Node& node);

// The node of the top-most UI raycast target under the point, or nullptr.
Node* raycastUi(Vec2 screenPoint);

// The text of the node's Text component (as set, with its markup).
std::optional<std::string> textOf(const Node& node);
// Whether the node's button/toggle/slider takes input; nothing for other nodes.
std::optional<bool> interactableOf(const Node& node);

}  // namespace engine::ui
