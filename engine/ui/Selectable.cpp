/*
 * Turns pointer presses into a tint on a graphic. A press sets pressed_, update then ray-casts the
 * pointer each frame to keep pointerInside_ current, and a release or disabling ends the press.
 * These changes all finish in refreshLook, which ranks disabled over pressed over normal.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Input.h"
#include "engine/ui/Inspect.h"

namespace engine::ui {

Selectable::Selectable() { EventSystem::install(); }

void Selectable::setInteractable(bool v) {
  interactable_ = v;
  if (!v) pressed_ = false;
  refreshLook();
}

bool Selectable::isInteractable() const {
  if (!interactable_) return false;
  // The walk starts at the node itself, so an enabled group there can block it too; a disabled
  // group is ignored.
  for (Node* n = node(); n; n = n->parent())
    if (auto* g = n->getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

Graphic* Selectable::target() const {
  if (Node* n = targetGraphic.get()) return n->getComponent<Graphic>();
  return node() ? node()->getComponent<Graphic>() : nullptr;
}

void Selectable::refreshLook() {
  if (auto* g = target())
    g->setTint(!isInteractable() ? disabledColor : pressed_ && pointerInside_ ? pressedColor : normalColor);
}

void Selectable::onEnable() { refreshLook(); }

void Selectable::onDisable() {
  pressed_ = false;
  refreshLook();
}

void Selectable::onPointerDown(const PointerEventData&) {
  if (!isInteractable()) return;
  pressed_ = true;
  pointerInside_ = true;
  refreshLook();
}

void Selectable::update() {
  if (!pressed_) return;
  bool inside = false;
  // The hit may be a child, such as a label, so its ancestors are searched for this node.
  for (Node* n = raycastUi(Input::pointerPosition()); n; n = n->parent())
    if (n == node()) {
      inside = true;
      break;
    }
  if (inside != pointerInside_) {
    pointerInside_ = inside;
    refreshLook();
  }
}

void Selectable::onPointerUp(const PointerEventData&) {
  pressed_ = false;
  refreshLook();
}

}  // namespace engine::ui
