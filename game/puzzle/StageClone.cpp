/*
 * Copies a stage node tree: cloneStageNode() makes the node under the new parent, has
 * copyComponents() carry over its shape and display components, then calls itself for the
 * children.
 */
#include "engine/core/Log.h"
#include "engine/geom/AreaComponents.h"
#include "engine/geom/ShapePath.h"
#include "game/puzzle/StageDisplay.h"

namespace board {
namespace {

// Copies the components the stages use; anything else is left out with a line.
void copyComponents(engine::Node* from, engine::Node* to) {
  for (auto& c : from->components()) {
    if (auto* p = dynamic_cast<engine::geom::ShapePath*>(c.get())) {
      to->addComponent<engine::geom::ShapePath>()->path = p->path;
    } else if (dynamic_cast<engine::geom::PolygonArea*>(c.get())) {
      to->addComponent<engine::geom::PolygonArea>();  // rebuilds from the copied path when awoken
    } else if (auto* b = dynamic_cast<engine::geom::BoxArea*>(c.get())) {
      auto* nb = to->addComponent<engine::geom::BoxArea>();
      nb->center = b->center;
      nb->size = b->size;
      // Rebuilt by hand because the centre and size were set after the component was added.
      nb->rebuild();
    } else if (!copyDisplayComponent(c.get(), to)) {
      engine::log::warning("board: a copied stage node leaves out a component of " + from->name());
    }
  }
}

}  // namespace

// A null source gives nullptr. The recursion passes the copy as parent, so the tree keeps its
// shape and child order.
engine::Node* cloneStageNode(engine::Node* source, engine::Node* parent) {
  if (!source) return nullptr;
  engine::Node* copy = engine::Node::create(source->name(), parent);
  copy->setTag(source->tag());
  copy->localPosition = source->localPosition;
  copy->localRotation = source->localRotation;
  copy->localScale = source->localScale;
  // Copies the node's own flag, so a hidden part stays hidden in the copy.
  copy->setActive(source->activeSelf());
  copyComponents(source, copy);
  for (auto& ch : source->children()) cloneStageNode(ch.get(), copy);
  return copy;
}

}  // namespace board
