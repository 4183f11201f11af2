#pragma once
// Base of the pointer-driven widgets: interactable, and a colour tint on the
// target graphic for the normal, pressed and disabled looks.
#include "engine/render/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Selectable();
  bool interactable() const { return interactable_; }
  void setInteractable(bool v);
  // Interactable and not inside a non-interactable CanvasGroup.
  bool isInteractable() const;
  bool pressed() const { return pressed_; }

  NodeRef targetGraphic;  // default: the node's own graphic
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void onEnable() override;
  void onDisable() override;
  // While pressed, looks pressed only with the pointer over it.
  void update() override;
  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;

 protected:
  void refreshLook();
  Graphic* target() const;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine::ui
