/*
 * Prepares one region for drop tests: Init() builds the mesh and finds the area, making it from
 * the path if absent; until then contains() is false.
 */
#include "game/puzzle/bg_pictrue.h"

#include "engine/geom/AreaComponents.h"
#include "engine/geom/ShapePath.h"
#include "game/puzzle/StageDisplay.h"

void bg_pictrue::Init() {
  board::buildMesh(node());
  path = node()->getComponent<engine::geom::ShapePath>();
  polygonArea = node()->getComponent<engine::geom::PolygonArea>();
  if (!polygonArea && path) {
    polygonArea = node()->addComponent<engine::geom::PolygonArea>();
    polygonArea->rebuild();
  }
}

bool bg_pictrue::contains(engine::Vec2 world) const {
  return polygonArea && polygonArea->containsPoint({world.x, world.y});
}
