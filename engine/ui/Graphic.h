#pragma once
// Base of everything a canvas draws (Image, Text): a colour, a tint that
// button transitions set, and whether the pointer can hit it.
#include <optional>

#include "engine/core/Node.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

// What a graphic needs to draw itself.
struct UiDrawContext {
  DrawList& list;
  float alpha = 1;  // from enclosing CanvasGroups
  // A point of node's local space (reference px) to canvas pixels.
  static Vec2 toScreen(const Node& node, Vec2 local);
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // Set by selectable transitions (pressed, disabled), multiplied with color.
  void setTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  Color drawColor(float alpha = 1) const {
    Color c = color * tint_;
    c.a *= alpha;
    return c;
  }

  // The node's rectangle in its local space (a default box without a UiRect).
  Rect rect() const;
  virtual void draw(UiDrawContext& ctx) = 0;
  // Whether a canvas point hits this graphic (its rectangle by default).
  virtual bool hitTest(Vec2 canvasPoint) const;

 private:
  Color tint_ = Color::white();
};

// Fades and raycast blocking for a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

// Clips the subtree to this node's rectangle (a scroll view's viewport).
class RectMask : public Component {};

// Canvas point to the node's local space (through the camera and transforms).
Vec2 canvasToLocal(const Node& node, Vec2 canvasPoint);

}  // namespace engine::ui
