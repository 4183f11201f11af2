/*
 * Answers questions about nodes from outside: their screen bounds, the UI node under a point,
 * their text and whether they are interactable. Bounds come from the first source that fits, in
 * the order UI rectangle, sprite, mesh, with the corners or vertices projected through the camera.
 */
#include "engine/ui/Inspect.h"

#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenBox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

ScreenRect screenRect(const Node& node) {
  ScreenBox b;
  if (auto* r = UiRect::of(&node)) {
    // Root canvases are placed when drawn; place now so a headless run agrees.
    if (auto* c = node.getComponent<Canvas>()) c->place();
    Vec3 c[4];
    r->worldCorners(c);
    for (auto& w : c) b.add(Camera::worldToScreen(w));
  } else if (auto* s = node.getComponent<SpriteRenderer>(); s && s->sprite) {
    // The pivot is a fraction of the size: 200 pixels at 100 per unit with pivot 0.5 span -1 to 1.
    const Sprite& sp = *s->sprite;
    float w = sp.rect.w / sp.pixelsPerUnit, h = sp.rect.h / sp.pixelsPerUnit;
    float x0 = -sp.pivot.x * w, y0 = -sp.pivot.y * h;
    for (Vec2 p : {Vec2{x0, y0}, Vec2{x0 + w, y0}, Vec2{x0, y0 + h}, Vec2{x0 + w, y0 + h}})
      b.add(Camera::worldToScreen(node.transformPoint({p.x, p.y, 0})));
  } else if (auto* m = node.getComponent<MeshRenderer>(); m && !m->vertices().empty()) {
    for (Vec2 p : m->vertices()) b.add(Camera::worldToScreen(node.transformPoint({p.x, p.y, 0})));
  }
  // With nothing to measure, the answer is an empty rectangle at the node's position.
  if (!b.any()) {
    Vec2 p = Camera::worldToScreen(node.position());
    return {p.x, p.y, 0, 0};
  }
  return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

Node* raycastUi(Vec2 p) {
  Graphic* g = raycast(p);
  return g ? g->node() : nullptr;
}

// Looks at this node only, so a button whose caption is on a child gives nullopt.
std::optional<std::string> textOf(const Node& node) {
  if (auto* t = node.getComponent<Text>()) return t->text();
  return std::nullopt;
}

std::optional<bool> interactableOf(const Node& node) {
  if (auto* s = node.getComponent<Selectable>()) return s->isInteractable();
  return std::nullopt;
}

}  // namespace engine::ui
