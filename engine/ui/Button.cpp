/*
 * Pointer clicks and direct calls share one gate before listeners run.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::onPointerClick(const PointerEventData&) { click(); }

void Button::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

}  // namespace engine::ui
