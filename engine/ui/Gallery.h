#pragma once
// A developer scene that shows every widget of the toolkit at a glance:
// Chinese rich text, buttons, toggles in a group, sliders, filled and sliced
// images, a scroll list of 50 rows, a layout group and a looping animation.
// An application opens it as a developer scene ("--scene gallery").
namespace engine {
class Node;
}

namespace engine::ui {

// Builds the scene under a new root canvas and answers that root.
Node* buildGallery();

}  // namespace engine::ui
