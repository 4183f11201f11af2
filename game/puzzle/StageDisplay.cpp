/*
 * Shows the stage's shapes and turns the solved stage into a picture. Small null-tolerant helpers
 * build meshes, tint hint outlines and draw piece edges, while copyDisplayComponent() serves the
 * stage cloning. captureFinishedPicture() renders the board's world drawing into the caller's
 * texture, puts it as one sprite on the display and its mask, then lifts both above the cover.
 */
#include "game/puzzle/StageDisplay.h"

#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/geom/ShapeMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/res/Resources.h"
#include "game/puzzle/FlowEffect.h"
#include "game/puzzle/SeamLine.h"

namespace board {

void showPieceEdge(engine::Node* piece, bool show) {
  if (engine::Node* e = piece ? piece->find(kPieceEdge) : nullptr) e->setActive(show);
}

namespace {

constexpr const char* kTipsMaterial = "Materials/tipsColor";

engine::Color tipsColor() {
  // Read once, on first use, and kept for the rest of the process; a missing asset keeps the
  // default without a warning.
  static const engine::Color c = [] {
    engine::Color out{1.0f, 0.86f, 0.25f, 0.85f};
    if (auto text = engine::Resources::loadAssetText(kTipsMaterial)) {
      auto j = engine::codec::parseJson(*text).value_or(nullptr);
      // A missing "color" key leaves the pointer at a null value, which fails the array test
      // below, so the default stays.
      const auto* a = j.is_object() ? &j["color"] : nullptr;
      auto part = [a](std::size_t i) { return i < a->size() && engine::codec::numberAs<float>((*a)[i]); };
      if (a && a->is_array() && part(0) && part(1) && part(2)) {
        auto at = [a](std::size_t i) { return *engine::codec::numberAs<float>((*a)[i]); };
        // Three numbers are enough: [1, 0.5, 0] becomes an opaque orange, with alpha 1 and not the
        // default 0.85.
        out = {at(0), at(1), at(2), part(3) ? at(3) : 1.f};
      } else {
        engine::log::warning(std::string(kTipsMaterial) + ": no colour; the hint keeps its default");
      }
    }
    return out;
  }();
  return c;
}

// The board's world drawing lies between the picture display (z -7) and the
// backing card (z 1); UI canvases sit further out, so they stay out of the capture.
bool isStageCommand(const engine::DrawList::Command& c) {
  // Both limits are exclusive and leave half a unit of room: -7 and 1 fall outside, 0 inside.
  return c.tag == engine::kDrawWorld && c.key.depth > -6.5f && c.key.depth < 0.5f;
}

}  // namespace

void buildMesh(engine::Node* node) {
  if (auto* m = node ? node->getComponent<engine::geom::ShapeMesh>() : nullptr) m->build();
}

void useTipsMaterial(engine::Node* outline) {
  if (auto* m = outline ? outline->getComponent<engine::geom::ShapeMesh>() : nullptr) m->setMaterialColor(tipsColor());
}

void addPieceEdge(engine::Node* piece, const std::vector<engine::Vec2>& outline) {
  // Fewer than three points enclose nothing, so such a piece gets no edge.
  if (!piece || outline.size() < 3) return;
  engine::Node* edge = engine::Node::create(kPieceEdge, piece);
  edge->localPosition = {0, 0, -0.05f};
  auto* line = edge->addComponent<SeamLine>();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    // The modulo closes the outline: of four points, the last strip joins point 3 to point 0.
    const auto a = outline[i], b = outline[(i + 1) % outline.size()];
    line->segments.push_back({a.x, a.y, b.x, b.y});
  }
  line->width = 0.22f;
  line->color = {0.3f, 0.22f, 0.2f, 0.45f};
  // Adding the component may already have built it without segments, so the mesh is made again.
  line->rebuild();
}

bool copyDisplayComponent(engine::Component* c, engine::Node* to) {
  if (auto* m = dynamic_cast<engine::geom::ShapeMesh*>(c)) {
    auto* n = to->addComponent<engine::geom::ShapeMesh>();
    n->texturePath = m->texturePath;
    n->u0 = m->u0, n->v0 = m->v0, n->su = m->su, n->sv = m->sv;
    n->grey = m->grey;
    n->fade = m->fade;
    n->tint = m->tint;
    n->sortingLayer = m->sortingLayer;
    n->sortingOrder = m->sortingOrder;
    n->build();  // it was built empty when added
    return true;
  }
  if (auto* l = dynamic_cast<SeamLine*>(c)) {
    auto* n = to->addComponent<SeamLine>();
    n->segments = l->segments;
    n->width = l->width;
    n->color = l->color;
    n->rebuild();
    return true;
  }
  return false;
}

bool captureFinishedPicture(engine::Node* display, engine::Node* mask, std::shared_ptr<engine::Texture>& texture) {
  if (engine::Renderer::drawsNothing()) {
    // No frame will show it: the picture keeps the capture's size, unpainted.
    const int W = engine::ReferenceCanvas::width(), H = engine::ReferenceCanvas::height();
    // A texture that already has the canvas's size is kept, so repeated calls make nothing new.
    if (!texture || texture->width() != W || texture->height() != H)
      texture = engine::Texture::deferred(W, H, [W, H] { return engine::PixelImage(W, H); });
  } else {
    engine::PixelImage image = engine::Renderer::capture(isStageCommand);
    // Leaves before any node or the old texture is touched.
    if (image.empty()) return false;
    // Refilling in place keeps the same texture object for whoever already holds it.
    if (texture) texture->update(std::move(image));
    else texture = engine::Texture::make(std::move(image));
  }
  auto sprite = engine::Sprite::fromTexture(texture, 100, {0.5f, 0.5f});
  bool shown = false;
  for (engine::Node* n : {display, mask}) {
    if (!n) continue;
    auto* r = n->getComponent<engine::SpriteRenderer>();
    if (!r) r = n->addComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    // The mask is the picture's soft shadow under the display.
    if (n == mask) r->color = {0.25f, 0.18f, 0.12f, 0.28f};
    shown = true;
  }
  // The picture, its shadow, shine and sparkles stand above the cover.
  for (engine::Node* n : {display, mask}) {
    if (!n) continue;
    // A second pass, so renderers just added above get the order too.
    std::vector<engine::WorldRenderer*> drawn;
    n->getComponentsInChildren<engine::WorldRenderer>(drawn, true);
    for (engine::WorldRenderer* r : drawn) r->sortingOrder = kFinishedPictureOrder;
  }
  // Stays false when both nodes are null, even though the capture worked.
  return shown;
}

void playEffect(engine::Node* effect) {
  if (auto* f = effect ? effect->getComponent<FlowEffect>() : nullptr) f->Play();
}

}  // namespace board
