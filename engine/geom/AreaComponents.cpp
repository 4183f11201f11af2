/*
 * Ties areas to nodes: each shape set here gets a callback that reads its component's node, so
 * moving or hiding the node needs no notification.
 */
#include "engine/geom/AreaComponents.h"

#include "engine/geom/Affine.h"
#include "engine/geom/ShapePath.h"

namespace engine::geom {

AreaWorld& sceneAreas() {
  static AreaWorld world;
  return world;
}

AreaWorld& touchAreas() {
  static AreaWorld world;
  return world;
}

AreaComponent* AreaComponent::of(const Area* a) {
  return a ? static_cast<AreaComponent*>(a->owner()) : nullptr;
}

void AreaComponent::setShape(std::unique_ptr<Area> a) {
  // Stored as an AreaComponent pointer, the exact type of() casts back to.
  a->setOwner(this);
  a->setSync([this](Affine2& t) {
    Node* n = node();
    if (!n || n->destroyed() || !enabled() || !n->activeInHierarchy()) return false;
    t = worldMapOf(*n);
    return true;
  });
  // Destroying the previous area unregisters it; the new one already stands last in query order.
  area_ = std::move(a);
}

void PolygonArea::awake() {
  // A shape set before awake is kept.
  if (!area()) rebuild();
}

void PolygonArea::rebuild() {
  if (auto* p = node()->getComponent<ShapePath>()) setVertices(p->vertices());
}

void PolygonArea::setVertices(const std::vector<Vec2>& local) {
  setShape(std::make_unique<Area>(Area::polygon(sceneAreas(), local)));
}

void BoxArea::rebuild() { setShape(std::make_unique<Area>(Area::box(touchAreas(), center, size))); }

}  // namespace engine::geom
