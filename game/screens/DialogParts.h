#pragma once
// Filling a dialog instance by the paths of its template: texts, shown
// parts, button images and handlers, immediate re-layout. A missing path logs
// a warning naming the dialog and the path, and the rest of the dialog fills.
//
// Button wiring rule: a button that gets a handler first loses every handler
// it had, so a reused instance never runs the handlers of an earlier showing.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace dialog {

// The node at path under root ("" is root itself), or nullptr with a warning.
engine::Node* part(engine::Node* root, std::string_view path);
void setText(engine::Node* root, std::string_view path, const std::string& text);
void show(engine::Node* root, std::string_view path, bool shown);
// The image at path shows sprite, resized to the sprite's own size when nativeSize.
void setImage(engine::Node* root, std::string_view path, const engine::SpritePtr& sprite, bool nativeSize = true);
// Replaces every click handler of the button at path by handler.
void onClick(engine::Node* root, std::string_view path, std::function<void()> handler);
void setInteractable(engine::Node* root, std::string_view path, bool interactable);
// Lays out the layout groups at and under path now (amount and unit centred).
void relayout(engine::Node* root, std::string_view path);
// The title at "Bg/Title/TitleText".
void setTitle(engine::Node* root, const std::string& title);

}  // namespace dialog
