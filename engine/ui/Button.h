#pragma once
// A button: click listeners run when a press is released over it while it is
// interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void onPointerClick(const PointerEventData& e) override;
  // Runs the click as a player's tap would (automation, keyboard).
  void click();
};

}  // namespace engine::ui
