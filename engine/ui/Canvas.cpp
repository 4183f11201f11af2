/*
 * Walks the node tree to list the graphics of each canvas with their clip, alpha and raycast
 * state, then sorts the groups into draw order. Drawing goes through that order forwards and
 * raycast goes through it backwards, so what is drawn last is hit first. The list is built afresh
 * for each call, and the walk also places the root canvases it meets, so positions are current
 * before they are read. Constructing the first canvas registers the drawing with the renderer.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/ReferenceCanvas.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

namespace {
// A disabled canvas counts as none, both in the search for roots and for sorting.
Canvas* canvasOf(const Node* n) {
  auto* c = n->getComponent<Canvas>();
  return c && c->enabled() ? c : nullptr;
}

// The upright box around the rect's four corners on screen, so a rotated mask clips by its larger
// bounding box. Without a UiRect there is no box, and the mask clips nothing.
std::optional<ClipRect> screenBox(const Node& n) {
  auto* r = UiRect::of(&n);
  if (!r) return std::nullopt;
  Vec3 c[4];
  r->worldCorners(c);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& w : c) {
    Vec2 s = Camera::worldToScreen(w);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return ClipRect{x0, y0, x1 - x0, y1 - y0};
}

struct Walker {
  std::vector<UiGroup> groups;
  // Only what a hit test can find: a subtree that blocks no raycasts is not
  // walked, and a graphic that is no raycast target is not listed.
  bool forHitTest = false;

  void start(Node* n, Canvas* canvas) {
    // Must come first: the sort key below and the corners of masks depend on where the canvas node
    // stands.
    canvas->place();
    UiGroup g{canvas, {canvas->sortingLayer, canvas->sortingOrder, canvas->node()->position().z}, {}};
    groups.push_back(std::move(g));
    // An index, not a reference: nested canvases push more groups during the walk, which can
    // reallocate the vector.
    size_t gi = groups.size() - 1;
    visit(n, gi, std::nullopt, 1, true, true);
  }

  // Outside any canvas: looks for root canvases further down.
  void search(Node* n) {
    if (!n->activeSelf() || n->destroyed()) return;
    if (auto* c = canvasOf(n)) {
      start(n, c);
      return;
    }
    for (auto& ch : n->children()) search(ch.get());
  }

  // Lists a node before its children and siblings in order, so later ones draw on top. Clip, alpha
  // and raycastable are passed by value, so a node's changes reach its subtree but not its
  // siblings. isGroupRoot keeps a nested canvas from opening its own group again without end.
  void visit(Node* n, size_t gi, std::optional<ClipRect> clip, float alpha, bool raycastable, bool isGroupRoot) {
    if (!n->activeSelf() || n->destroyed()) return;
    if (!isGroupRoot)
      if (auto* c = canvasOf(n); c && c->overrideSorting) {
        // Its own group, drawn by its own key; clipping and fades still apply.
        UiGroup g{c, {c->sortingLayer, c->sortingOrder, n->position().z}, {}};
        groups.push_back(std::move(g));
        visit(n, groups.size() - 1, clip, alpha, raycastable, true);
        return;
      }
    if (auto* cg = n->getComponent<CanvasGroup>(); cg && cg->enabled()) {
      // Fades multiply on the way down: a group at 0.5 inside one at 0.5 draws at 0.25.
      alpha *= cg->alpha;
      raycastable = raycastable && cg->blocksRaycasts;
    }
    // raycastable never turns true again further down, so the whole subtree can be skipped.
    if (forHitTest && !raycastable) return;
    // Set before the node's own graphics are listed, so a mask clips them too. Nested masks leave
    // only their common area.
    if (auto* m = n->getComponent<RectMask>(); m && m->enabled())
      if (auto box = screenBox(*n)) clip = clip ? clip->intersect(*box) : *box;
    // Most nodes hold no graphic: the node's remembered lookup says so
    // without looking through its components.
    if (n->getComponent<Graphic>())
      for (auto& comp : n->components()) {
        auto* gr = dynamic_cast<Graphic*>(comp.get());
        if (gr && gr->enabled() && (!forHitTest || gr->raycastTarget))
          groups[gi].items.push_back({gr, clip, alpha, raycastable && gr->raycastTarget});
      }
    for (auto& ch : n->children()) visit(ch.get(), gi, clip, alpha, raycastable, false);
  }
};

void installCollector() {
  // Without the flag each further canvas would add another collector that calls drawUi.
  static bool installed = false;
  if (installed) return;
  installed = true;
  Renderer::addCollector([](DrawList& out) { drawUi(out); }, 100);
}
}  // namespace

Canvas::Canvas() { installCollector(); }

void Canvas::setSortingLayerName(const std::string& name) { sortingLayer = SortingLayers::index(name); }

bool Canvas::isRootCanvas() const {
  for (Node* p = node() ? node()->parent() : nullptr; p; p = p->parent())
    if (canvasOf(p)) return false;
  return true;
}

void Canvas::awake() {
  if (!isRootCanvas()) return;
  auto* r = ensureRect(node());
  r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->setSizeDelta(ReferenceCanvas::size());
  place();
}

void Canvas::place() {
  if (!node() || !isRootCanvas()) return;
  Node* n = node();
  // World units per canvas pixel: at 100 pixels per unit k is 0.01, and a width of 750 spans 7.5
  // units.
  float k = 1.f / Camera::pixelsPerUnit();
  Vec2 c = Camera::centre();
  if (n->parent()) {
    // Under a world node: keep the canvas over the view anyway.
    n->setPosition({c.x, c.y, planeZ});
  } else {
    n->localPosition = {c.x, c.y, planeZ};
  }
  n->localRotation = {0, 0, 0};
  n->localScale = {k, k, 1};
  if (auto* r = UiRect::of(n)) {
    // The node sits at the view's centre, so the rect must reach out evenly from its pivot to
    // cover the view.
    if (!(r->pivot() == Vec2{0.5f, 0.5f})) r->setPivot({0.5f, 0.5f});
    r->setSize(ReferenceCanvas::size());
  }
}

// Turning it off on a node without a canvas adds nothing, and on one with a canvas keeps the
// component and its old order.
void setDrawAbove(Node* node, bool above, int order) {
  if (!node) return;
  auto* c = node->getComponent<Canvas>();
  if (!c) {
    if (!above) return;
    c = node->addComponent<Canvas>();
  }
  c->overrideSorting = above;
  if (above) c->sortingOrder = order;
}

DrawAboveState drawAboveState(const Node* node) {
  auto* c = node ? node->getComponent<Canvas>() : nullptr;
  if (!c || !c->enabled() || !c->overrideSorting) return {};
  return {true, c->sortingOrder};
}

// A state with above false ignores its order, so the default state simply turns the override off.
void restoreDrawAbove(Node* node, const DrawAboveState& state) { setDrawAbove(node, state.above, state.order); }

bool drawsAbove(const Node* node) {
  auto* c = node ? node->getComponent<Canvas>() : nullptr;
  return c && c->enabled() && c->overrideSorting;
}

namespace {
std::vector<UiGroup> collect(bool forHitTest) {
  Walker w;
  w.forHitTest = forHitTest;
  for (auto& r : World::roots()) w.search(r.get());
  // Lower layer first, then lower order, then larger z, so z 90 is drawn before z 0. The stable
  // sort keeps equal keys in tree order.
  std::stable_sort(w.groups.begin(), w.groups.end(), [](const UiGroup& a, const UiGroup& b) {
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    return a.key.depth > b.key.depth;
  });
  return std::move(w.groups);
}
}  // namespace

std::vector<UiGroup> collectUi() { return collect(false); }

void drawUi(DrawList& out) {
  out.setTag(kDrawUi);
  for (auto& g : collectUi()) {
    for (auto& item : g.items) {
      out.setKey(g.key);
      out.setClip(item.clip);
      out.setSource(item.graphic);
      UiDrawContext ctx{out, item.alpha};
      item.graphic->draw(ctx);
    }
  }
  // Cleared so that what is added to the list afterwards does not inherit the last graphic's
  // source or clip.
  out.setSource(nullptr);
  out.setClip(std::nullopt);
}

Graphic* raycast(Vec2 p) {
  auto groups = collect(true);
  for (auto g = groups.rbegin(); g != groups.rend(); ++g)
    for (auto it = g->items.rbegin(); it != g->items.rend(); ++it) {
      if (!it->raycastable) continue;
      // A graphic cannot be hit where its mask hides it; the search goes on to what lies beneath.
      if (it->clip && !it->clip->contains(p)) continue;
      if (it->graphic->hitTest(p)) return it->graphic;
    }
  return nullptr;
}

}  // namespace engine::ui
