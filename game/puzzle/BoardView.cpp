#include "game/puzzle/BoardView.h"

#include <cmath>

#include "engine/core/ReferenceCanvas.h"
#include "engine/render/Camera.h"

namespace board {

engine::geom::OrthoView mainView() {
  engine::geom::OrthoView v;
  v.centre = engine::Camera::centre();
  v.halfHeight = engine::Camera::halfHeight();
  v.viewportSize = engine::ReferenceCanvas::size();
  return v;
}

engine::Vec2 screenToWorld(engine::Vec2 screen) { return mainView().screenToWorld(screen); }

engine::Vec2 worldToScreen(engine::Vec3 world) { return mainView().worldToScreen({world.x, world.y}); }

std::optional<engine::Vec3> rayToBoard(engine::Vec2 screen) {
  const auto view = mainView();
  engine::geom::Bounds surface;
  surface.add({view.centre.x - view.halfWidth(), view.centre.y - view.halfHeight});
  surface.add({view.centre.x + view.halfWidth(), view.centre.y + view.halfHeight});
  auto hit = engine::geom::hitRect(engine::geom::screenPointToRay(view, {screen.x, screen.y}), 0, surface);
  if (!hit) return std::nullopt;
  return engine::Vec3{hit->x, hit->y, hit->z};
}

// The default rounding mode rounds halves to even, as the board's snap wants.
// Float division, as the drop and the hint both use it: an exact half stays a half.
int gridIndex(float v) { return int(std::nearbyint(v / kGrid)); }
float snapToGrid(float v) { return float(gridIndex(v) * double(kGrid)); }

}  // namespace board
